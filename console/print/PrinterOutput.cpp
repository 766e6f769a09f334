#include "console/print/PrinterOutput.h"

#include "console/print/PrintLayout.h"

namespace supl {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void PrinterOutput::newLine() {
  sink_.send(kLineEnd);
  column_ = 1;
}

// A full line continues on the next printer line only when another byte follows, so that a line
// of exactly 80 characters closed by its line end is not followed by an empty one.
void PrinterOutput::writeChars(std::string_view text) {
  while (!text.empty()) {
    if (column_ > layout::kLineWidth) newLine();
    const std::size_t room = static_cast<std::size_t>(layout::kLineWidth - column_ + 1);
    const std::string_view piece = text.substr(0, room);
    sink_.send(piece);
    column_ += static_cast<int>(piece.size());
    text.remove_prefix(piece.size());
  }
}

void PrinterOutput::sendRaw(std::string_view bytes) { sink_.send(bytes); }

void PrinterOutput::finishReport() { sink_.finishReport(); }

}  // namespace supl
