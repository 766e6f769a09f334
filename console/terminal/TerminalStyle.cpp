/*
 * Turns a PC cell's colours into the attributes a terminal can show, and works out the sequence
 * that leads from one set of attributes to another. StyleFor makes the styles for the chosen
 * colour mode; StyleChange compares two of them, resets where something must go, and has Combined
 * join the settings into one sequence. Nothing is kept between calls: the caller remembers which
 * style is set.
 */
#include "console/terminal/TerminalStyle.h"

#include <array>
#include <string_view>
#include <vector>

namespace supl {

namespace {

// Curses numbers the basic colours in another order than the PC (blue and red, cyan and brown
// trade places).
constexpr std::array<std::int8_t, 8> kCursesColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The bright half keeps its offset of 8: PC colour 12 has base 4, which becomes 1, and so gives 9.
std::int8_t CursesColour(int pcColour) {
  const std::int8_t base = kCursesColour[static_cast<std::size_t>(pcColour & 7)];
  return static_cast<std::int8_t>(pcColour >= 8 ? base + 8 : base);
}

// The parameters of a sequence that is exactly one attribute setting (ESC [ digits and ; m).
std::optional<std::string_view> AttributeParameters(std::string_view sequence) {
  // At least three characters, or the parameters' length below would wrap around; ESC [m passes
  // with empty parameters.
  if (sequence.size() < 3 || sequence.substr(0, 2) != "\x1b[" || sequence.back() != 'm') return std::nullopt;
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return std::nullopt;
  return parameters;
}

// One sequence for all the attribute settings among the parts; the other parts as they are, first.
std::string Combined(const std::vector<std::string>& parts) {
  std::string others;
  std::vector<std::string_view> settings;
  const std::string* onlySetting = nullptr;
  // The settings keep their order, so a reset placed first by StyleChange still comes before what
  // it must not undo. The views point into parts.
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (const auto parameters = AttributeParameters(part)) {
      settings.push_back(*parameters);
      onlySetting = &part;
    } else {
      others += part;
    }
  }
  if (settings.empty()) return others;
  if (settings.size() == 1) return others + *onlySetting;
  std::string combined = "\x1b[";
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (i > 0) combined += ';';
    // Empty parameters mean a reset, written out as 0: ESC [m, ESC [1m and ESC [37m become ESC
    // [0;1;37m.
    combined += settings[i].empty() ? std::string_view("0") : settings[i];
  }
  return others + combined + "m";
}

// Negative colours are the terminal's own. Going back to them needs a reset, while going from one
// set colour to another does not.
bool TakesAwayAnAttribute(const TerminalStyle& from, const TerminalStyle& to) {
  return (from.bold && !to.bold) || (from.reverse && !to.reverse) || (from.blink && !to.blink) ||
         (from.foreground >= 0 && to.foreground < 0) || (from.background >= 0 && to.background < 0);
}

}  // namespace

TerminalStyle StyleFor(const TerminalCell& cell, ColourMode mode) {
  const int foreground = cell.fg & 15;
  const int background = cell.bg & 7;
  TerminalStyle style;
  // The foreground carries blinking from 16 up: 28 is colour 12 blinking, shown on eight colours
  // as curses colour 1 in bold.
  style.blink = cell.fg >= 16;
  switch (mode) {
    case ColourMode::SixteenColours:
      style.foreground = CursesColour(foreground);
      style.background = CursesColour(background);
      break;
    case ColourMode::EightColours:
      style.foreground = CursesColour(foreground & 7);
      style.background = CursesColour(background);
      style.bold = foreground >= 8;
      break;
    case ColourMode::Monochrome:
      style.reverse = background != ColorNumber(Color::Black);
      style.bold = foreground >= 8;
      break;
  }
  return style;
}

// The foreground can be left out even with reverse, since StyleFor sets reverse only in
// monochrome, where it sets no colours.
bool BlanksLookAlike(const TerminalStyle& a, const TerminalStyle& b) {
  return a.background == b.background && a.reverse == b.reverse;
}

std::string StyleChange(const TerminalCapabilities& capabilities, const std::optional<TerminalStyle>& from,
                        const TerminalStyle& to) {
  if (from && *from == to) return {};
  const bool reset = !from || TakesAwayAnAttribute(*from, to);
  // A reset also drops what should stay, so everything is compared with a plain style and sent
  // again: from bold red on black to plain red on black gives ESC [0;31;40m.
  const TerminalStyle before = reset ? TerminalStyle{} : *from;
  std::vector<std::string> parts;
  if (reset) parts.push_back(capabilities.allAttributesOff);
  if (to.bold && !before.bold) parts.push_back(capabilities.bold);
  if (to.reverse && !before.reverse) parts.push_back(capabilities.reverse);
  if (to.blink && !before.blink) parts.push_back(capabilities.blink);
  if (to.foreground >= 0 && to.foreground != before.foreground)
    parts.push_back(Expand(capabilities.foregroundColour, to.foreground));
  if (to.background >= 0 && to.background != before.background)
    parts.push_back(Expand(capabilities.backgroundColour, to.background));
  return Combined(parts);
}

}  // namespace supl
