#include "console/terminal/TerminalPicture.h"

#include <algorithm>

#include "console/graphics/KittyEncoder.h"
#include "console/terminal/Screen.h"

namespace supl {

namespace {

constexpr int kCell = graphics::kCellSize;

std::string MoveTo(int row, int column) { return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H"; }

// Saves the cursor, places the image at row, column 1, and puts the cursor back.
std::string Placed(int row, const std::string& image) { return "\0337" + MoveTo(row, 1) + image + "\0338"; }

bool RowDiffers(const Framebuffer& a, const Framebuffer& b, int textRow) {
  for (int y = (textRow - 1) * kCell; y < textRow * kCell; ++y) {
    if (!std::equal(a.row(y), a.row(y) + Framebuffer::kWidth, b.row(y))) return true;
  }
  return false;
}

}  // namespace

std::string TerminalPicture::update(const Framebuffer& picture, CellPixels cell, int terminalRows) {
  if (shown_ && *shown_ == picture && shownCell_ == cell) return {};
  std::string out;
  if (renderer_ == GraphicsRenderer::Kitty) {
    out = Placed(1, EncodeKitty(picture, kImageId));
  } else {
    int first = 1;
    int last = Screen::kRows;
    if (shown_ && shownCell_ == cell) {
      while (!RowDiffers(*shown_, picture, first)) ++first;
      while (!RowDiffers(*shown_, picture, last)) --last;
    }
    // After a sixel image the cursor goes to the row below it: an image on the terminal's last row
    // would scroll the screen. On a terminal of 25 rows the picture's last row stays unshown (the
    // programs never write it).
    last = std::min(last, terminalRows - 1);
    if (first <= last)
      out = Placed(first, EncodeSixel(picture, SixelLayoutForCell(cell.width, cell.height), first, last));
  }
  shown_ = picture;
  shownCell_ = cell;
  return out;
}

std::string TerminalPicture::remove(int rows, int columns) {
  if (!shown_) return {};
  shown_.reset();
  if (renderer_ == GraphicsRenderer::Kitty) return KittyDelete(kImageId);
  // Clearing the screen does not reliably take sixel pixels away; a blank written into every cell
  // does.
  std::string out = "\0337\033[0m";
  const std::string blanks(static_cast<std::size_t>(columns), ' ');
  for (int row = 1; row <= rows; ++row) out += MoveTo(row, 1) + blanks;
  return out + "\0338";
}

}  // namespace supl
