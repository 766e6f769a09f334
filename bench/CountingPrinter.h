#pragma once
// A printer for the benchmarks that takes every report and only counts its bytes.
#include <cstddef>
#include <string_view>

#include "console/print/Printer.h"

namespace supl::bench {

class CountingPrinter final : public PrinterSink {
 public:
  void send(std::string_view bytes) override { count += bytes.size(); }
  void finishReport() override {}
  void abandonReport() override {}
  std::size_t count = 0;
};

}  // namespace supl::bench
