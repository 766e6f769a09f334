/*
 * Copies what terminfo says of the current terminal into a plain structure, and fills in the
 * parameters of its sequences on request. The lookups go to the description curses has loaded, so
 * a terminal must be set up before CurrentTerminalCapabilities is called. A string capability the
 * terminal lacks becomes an empty string, and Expand passes emptiness on, so callers can test for
 * empty instead of handling curses' special return values.
 */
#include "console/terminal/TerminalCapabilities.h"

#include <cctype>
#include <cstdlib>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace supl {

namespace {

// Padding ("$<5>", "$<2*/>") matters only to terminals on slow serial lines.
std::string WithoutPadding(const char* sequence) {
  std::string out;
  for (const char* p = sequence; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (std::isdigit(static_cast<unsigned char>(*end)) || *end == '.' || *end == '*' || *end == '/') ++end;
      // Only a closed mark with something between the brackets is dropped: in "A$<5>B" p moves to
      // the '>' and the loop goes on at B, giving "AB". Anything else, such as "$<>", is copied as
      // it stands.
      if (*end == '>' && end > p + 2) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string StringCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr returns null for an absent capability and the pointer value -1 for a name that is not
  // a string capability; neither may be read as text.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

// tigetflag gives -1 for a name that is not a flag, which must not count as true.
bool FlagCapability(const char* name) { return tigetflag(name) > 0; }

// An absent number comes back negative and so fails the minimums in ColourModeOf.
int NumberCapability(const char* name) { return tigetnum(name); }

// As curses reckons colour support: 16 colours need pairs for all 16 x 8 combinations, 8 colours
// for all 8 x 8. A user who sets NO_COLOR (to anything but nothing) gets the screens of a terminal
// without colour.
ColourMode ColourModeOf(const TerminalCapabilities& capabilities) {
  if (const char* noColour = std::getenv("NO_COLOR"); noColour != nullptr && *noColour != '\0') {
    return ColourMode::Monochrome;
  }
  if (capabilities.foregroundColour.empty() || capabilities.backgroundColour.empty()) return ColourMode::Monochrome;
  const int colours = NumberCapability("colors");
  const int pairs = NumberCapability("pairs");
  // Both counts must suffice: 16 colours with only 64 pairs fail here but pass the next test and
  // give eight colours.
  if (colours >= 16 && pairs >= 16 * 8) return ColourMode::SixteenColours;
  if (colours >= 8 && pairs >= 8 * 8) return ColourMode::EightColours;
  return ColourMode::Monochrome;
}

std::map<char, char> LineDrawingSet(const std::string& pairs) {
  std::map<char, char> set;
  // Characters are taken two at a time, the first being the key: "qDxE" maps q to D and x to E. A
  // single character left at the end is ignored, and a repeated key keeps its last value.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) set[pairs[i]] = pairs[i + 1];
  return set;
}

// sgr0 often ends the line-drawing set too; the writer keeps track of that set itself and switches
// it only where a cell needs it.
std::string WithoutLineDrawingOff(std::string allOff, const std::string& lineDrawingOff) {
  if (lineDrawingOff.empty()) return allOff;
  // If sgr0 is ESC ( B ESC [ m and rmacs is ESC ( B, what remains is ESC [ m.
  const std::size_t at = allOff.find(lineDrawingOff);
  if (at != std::string::npos) allOff.erase(at, lineDrawingOff.size());
  return allOff;
}

}  // namespace

TerminalCapabilities CurrentTerminalCapabilities() {
  TerminalCapabilities c;
  c.autoMargins = FlagCapability("am");
  c.lateWrap = FlagCapability("xenl");
  c.eraseKeepsColour = FlagCapability("bce");
  c.cursorAddress = StringCapability("cup");
  c.column = StringCapability("hpa");
  c.row = StringCapability("vpa");
  c.forward = StringCapability("cuf");
  c.eraseCharacters = StringCapability("ech");
  c.repeat = StringCapability("rep");
  c.foregroundColour = StringCapability("setaf");
  c.backgroundColour = StringCapability("setab");
  c.home = StringCapability("home");
  c.forwardOne = StringCapability("cuf1");
  c.backOne = StringCapability("cub1");
  c.carriageReturn = StringCapability("cr");
  c.downOne = StringCapability("cud1");
  c.clearScreen = StringCapability("clear");
  c.clearToEndOfLine = StringCapability("el");
  c.lineDrawingOn = StringCapability("smacs");
  c.lineDrawingOff = StringCapability("rmacs");
  // Needs lineDrawingOff, so rmacs has to be read before this line.
  c.allAttributesOff = WithoutLineDrawingOff(StringCapability("sgr0"), c.lineDrawingOff);
  c.bold = StringCapability("bold");
  c.reverse = StringCapability("rev");
  c.blink = StringCapability("blink");
  c.defaultColours = StringCapability("op");
  c.cursorShown = StringCapability("cnorm");
  c.cursorHidden = StringCapability("civis");
  // The set is filled only when line drawing can be switched both on and off; otherwise it stays
  // empty.
  if (!c.lineDrawingOn.empty() && !c.lineDrawingOff.empty()) c.lineDrawing = LineDrawingSet(StringCapability("acsc"));
  // Comes after setaf and setab are stored, because ColourModeOf takes either being empty as no
  // colour.
  c.colourMode = ColourModeOf(c);
  return c;
}

std::string Expand(const std::string& sequence, int first, int second) {
  if (sequence.empty()) return {};
  // tiparm returns a buffer that curses reuses on later calls, so the result is copied into a
  // string at once. A failed expansion gives an empty string.
  const char* expanded = tiparm(sequence.c_str(), first, second);
  return expanded == nullptr ? std::string() : std::string(expanded);
}

}  // namespace supl
