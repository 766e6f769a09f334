#pragma once
// A small terminal of the kind the program runs in (xterm, tmux, the Linux console): it takes the
// bytes a program writes and keeps the cells they show, so a test or a benchmark can read the
// screen as a person would see it. It knows the ECMA-48 cursor moves, erases and attributes, the
// VT100 line-drawing set, late wrapping at the right margin, and skips what it does not show
// (modes, pictures, titles).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace supl {

struct ModelCell {
  char32_t glyph = U' ';
  int foreground = -1;  // the colour number as sent (30 + n: n, 90 + n: 8 + n); -1: the terminal's own
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const ModelCell&) const = default;
};

class TerminalModel {
 public:
  // eraseKeepsColour: erasing fills with the current background (bce); utf8: the bytes are UTF-8,
  // else one byte is one character (ISO 8859-1).
  TerminalModel(int rows, int columns, bool eraseKeepsColour = true, bool utf8 = true);

  void feed(std::string_view bytes);
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Rows and columns count from 1.
  const ModelCell& at(int row, int column) const { return cells_[index(row, column)]; }
  std::string rowText(int row) const;  // UTF-8
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  int bells() const { return bells_; }

 private:
  enum class Parse { Text, Escape, EscapeCharset, Control, String, StringEscape };
  struct Saved {
    int row = 1;
    int column = 1;
    ModelCell pen;
    std::array<bool, 2> graphics{};
    int shift = 0;
  };

  std::size_t index(int row, int column) const { return static_cast<std::size_t>((row - 1) * columns_ + column - 1); }
  void text(char32_t glyph);
  void put(char32_t glyph);
  void escape(char final);
  void control(char final);
  void attributes(const std::vector<int>& parameters);
  void erase(int row, int fromColumn, int toColumn);
  void lineFeed();
  void scrollUp();
  void moveTo(int row, int column);
  ModelCell blank() const;

  int rows_;
  int columns_;
  bool eraseKeepsColour_;
  bool utf8_;
  std::vector<ModelCell> cells_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool pendingWrap_ = false;
  bool cursorVisible_ = true;
  int scrollTop_ = 1;
  int scrollBottom_;
  ModelCell pen_;
  std::array<bool, 2> graphics_{};  // G0 and G1 hold the line-drawing set
  int shift_ = 0;                   // 0: G0, 1: G1 (SO)
  char32_t lastPrinted_ = U' ';
  Saved saved_;
  int bells_ = 0;

  Parse parse_ = Parse::Text;
  std::string sequence_;  // of the escape or control sequence being read
  char32_t pending_ = 0;  // of a UTF-8 character being read
  int pendingBytes_ = 0;
};

}  // namespace supl
