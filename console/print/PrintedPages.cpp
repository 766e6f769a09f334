#include "console/print/PrintedPages.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "console/base/Cp437.h"
#include "console/base/FixedText.h"

namespace supl {

namespace {

constexpr char kEscape = '\x1b';
// The printer's own margins until the report sets others: half an inch above the text area and
// half an inch below it, the text starting at the left edge of the printable area.
constexpr int kDefaultTopMargin = 3;
constexpr int kBottomMargin = 3;

// One value of a parameterized escape sequence ("-4" of "&a-4R") and the character it goes with.
struct EscapeParameter {
  char group;
  char command;  // upper case
  int value;
  bool signedValue;  // "+4" or "-4": a move relative to the position
  bool last;         // the parameter character was upper case
};

// The printer's position and margins, and the sheet it is filling.
class PagePrinter {
 public:
  explicit PagePrinter(Paper paper) : paperLines_(SizeOf(paper).lines) { reset(); }

  std::vector<PrintedPage> run(std::string_view bytes) {
    bytes_ = bytes;
    while (!bytes_.empty()) take();
    eject();
    return std::move(pages_);
  }

 private:
  void take() {
    const char c = next();
    switch (c) {
      case '\r':
        column_ = 0;
        break;
      case '\n':
        lineFeed();
        break;
      case '\f':
        eject();
        break;
      case kEscape:
        escape();
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7f') put(c);
    }
  }

  char next() {
    const char c = bytes_.front();
    bytes_.remove_prefix(1);
    return c;
  }

  std::optional<char> peek() const {
    if (bytes_.empty()) return std::nullopt;
    return bytes_.front();
  }

  void reset() {
    eject();
    topMargin_ = kDefaultTopMargin;
    leftMargin_ = 0;
    textLength_ = textLengthBelow(topMargin_);
    column_ = 0;
  }

  int textLengthBelow(int topMargin) const { return std::max(1, paperLines_ - topMargin - kBottomMargin); }

  // Past the last line of the text area the sheet is ejected, and the next line is the first of the
  // next sheet.
  void lineFeed() {
    if (++row_ >= textLength_) eject();
  }

  void put(char c) {
    if (page_.lines.empty() && !marked_) {
      page_.topMargin = topMargin_;
      page_.leftMargin = leftMargin_;
    }
    if (page_.lines.size() <= static_cast<std::size_t>(row_)) page_.lines.resize(row_ + 1);
    std::string& line = page_.lines[row_];
    if (line.size() <= static_cast<std::size_t>(column_)) line.resize(column_ + 1, ' ');
    // A blank leaves what was printed there before, as on paper.
    if (c != ' ') {
      line[column_] = c;
      marked_ = true;
    }
    ++column_;
  }

  void eject() {
    if (marked_) {
      for (std::string& line : page_.lines) line.resize(WithoutTrailingBlanks(line).size());
      while (!page_.lines.empty() && page_.lines.back().empty()) page_.lines.pop_back();
      pages_.push_back(std::move(page_));
    }
    page_ = {};
    marked_ = false;
    row_ = 0;
  }

  // ESC and a character from "0" to "~" is a command of its own (ESC E the reset); ESC, a
  // character from "!" to "/", an optional group character and values each closed by a
  // parameter character (lower case: another value follows) is a parameterized command. ESC
  // followed by anything else is passed over together with it.
  void escape() {
    if (bytes_.empty()) return;
    const char c = next();
    if (c >= '0' && c <= '~') {
      if (c == 'E') reset();
      return;
    }
    if (c < '!' || c > '/') return;
    char group = '\0';
    if (const std::optional<char> g = peek(); g && *g >= '`' && *g <= '~') group = next();
    while (const std::optional<EscapeParameter> parameter = nextParameter(group)) {
      apply(c, *parameter);
      if (parameter->last) return;
    }
  }

  // A value and its parameter character; none when the sequence breaks off.
  std::optional<EscapeParameter> nextParameter(char group) {
    EscapeParameter parameter{group, '\0', 0, false, false};
    bool negative = false;
    if (const std::optional<char> sign = peek(); sign && (*sign == '+' || *sign == '-')) {
      negative = next() == '-';
      parameter.signedValue = true;
    }
    while (peek() && std::isdigit(static_cast<unsigned char>(*peek()))) {
      parameter.value = std::min(parameter.value * 10 + (next() - '0'), 99999);
    }
    if (peek() == '.') {
      next();
      while (peek() && std::isdigit(static_cast<unsigned char>(*peek()))) next();
    }
    if (negative) parameter.value = -parameter.value;
    if (!peek()) return std::nullopt;
    const char command = next();
    if (command >= '`' && command <= '~') {
      parameter.command = static_cast<char>(command - ('`' - '@'));
    } else if (command >= '@' && command <= '^') {
      parameter.command = command;
      parameter.last = true;
    } else {
      return std::nullopt;
    }
    return parameter;
  }

  void apply(char introducer, const EscapeParameter& p) {
    if (introducer != '&') return;
    if (p.group == 'l' && p.command == 'E') {
      topMargin_ = std::clamp(p.value, 0, paperLines_ - 1);
      textLength_ = textLengthBelow(topMargin_);
    } else if (p.group == 'a' && p.command == 'L') {
      leftMargin_ = std::max(0, p.value);
    } else if (p.group == 'a' && p.command == 'R') {
      row_ = std::clamp(p.signedValue ? row_ + p.value : p.value, 0, textLength_ - 1);
    } else if (p.group == 'a' && p.command == 'C') {
      column_ = std::max(0, p.signedValue ? column_ + p.value : p.value - leftMargin_);
    }
  }

  const int paperLines_;
  std::string_view bytes_;
  int topMargin_ = kDefaultTopMargin;
  int leftMargin_ = 0;
  int textLength_ = 1;
  int row_ = 0;
  int column_ = 0;  // from the left margin
  bool marked_ = false;
  PrintedPage page_;
  std::vector<PrintedPage> pages_;
};

}  // namespace

PaperSize SizeOf(Paper paper) {
  // Points of 1/72 inch; an A4 sheet is 210 x 297 mm.
  if (paper == Paper::A4) return {595.276, 841.89, 70};
  return {612, 792, 66};
}

std::vector<PrintedPage> PrintedPages(std::string_view printerBytes, Paper paper) {
  return PagePrinter(paper).run(printerBytes);
}

std::string PagesAsText(const std::vector<PrintedPage>& pages) {
  std::string text;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) text += '\f';
    for (const std::string& line : pages[i].lines) text += Cp437ToUtf8(line) + '\n';
  }
  return text;
}

std::string PrintedText(std::string_view printerBytes, Paper paper) {
  return PagesAsText(PrintedPages(printerBytes, paper));
}

}  // namespace supl
