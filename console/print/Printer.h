#pragma once
// Where printed reports go: a sink that takes bytes and fails with a device error code (24, 25, 27
// or 57) when the printer is not ready.
#include <string>
#include <string_view>
#include <vector>

namespace supl {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Sends bytes to the printer; throws BasicError with the device code on failure.
  virtual void send(std::string_view bytes) = 0;
  // The end of one report (a spooler command gets its job here).
  virtual void finishReport() = 0;
  // The program that printed was left with its report unfinished (a key, an error, a restart):
  // what was sent goes on as a job of its own, without keeping the user waiting for the printer.
  virtual void abandonReport() = 0;
  // The name of the report that the next bytes begin (a spooler's job title, a PDF's title).
  virtual void nameReport(std::string_view /*name*/) {}
  // Why reports did not reach the printer, in the printer's own words, for the user once the
  // program ends (the screen only shows that the printer is not on line).
  virtual std::vector<std::string> failures() const { return {}; }
};

}  // namespace supl
