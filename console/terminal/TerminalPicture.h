#pragma once
// The picture of the graphics screen on a terminal that shows pixels (sixel or kitty): what to send
// so that the terminal shows the latest picture, and what removes it again. Placing the cursor
// around the image is part of the bytes, so they can be written as they are after ncurses' own
// output; the cursor ends where it was.
#include <optional>
#include <string>

#include "console/graphics/Framebuffer.h"
#include "console/graphics/GraphicsDetection.h"
#include "console/graphics/SixelEncoder.h"

namespace supl {

// A text cell's size in the terminal's pixels.
struct CellPixels {
  int width = 10;
  int height = 20;
  bool operator==(const CellPixels&) const = default;
};

class TerminalPicture {
 public:
  // renderer: Sixel or Kitty.
  explicit TerminalPicture(GraphicsRenderer renderer) : renderer_(renderer) {}

  // The bytes that bring a terminal of terminalRows rows from the picture it shows to this one:
  // for sixel only the text rows that changed, for kitty the whole picture again; empty when
  // nothing changed.
  std::string update(const Framebuffer& picture, CellPixels cell, int terminalRows);
  // The bytes that take the picture off a terminal of rows x columns cells; afterwards the
  // terminal shows no picture, and its cells hold blanks where the picture was.
  std::string remove(int rows, int columns);
  // The terminal lost what it showed (a resize): the next update sends the whole picture.
  void forget() { shown_.reset(); }
  bool shown() const { return shown_.has_value(); }

 private:
  static constexpr int kImageId = 1;

  GraphicsRenderer renderer_;
  std::optional<Framebuffer> shown_;  // what the terminal shows
  CellPixels shownCell_;
};

}  // namespace supl
