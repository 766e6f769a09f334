#pragma once
// What the terminal's description (terminfo) says it can do, in the terms the screen writer needs:
// cursor moves, erasing, repeating, the attributes and colours, the line-drawing set, the cursor's
// visibility. Read once from the description in use; padding is taken out, since no terminal the
// program runs on needs it.
#include <map>
#include <string>

namespace supl {

// How the PC's 16 foregrounds on 8 backgrounds are shown: in colour (the bright half as itself or,
// on 8 colours, as the dark colour in bold), or without colour (the background as reverse video).
enum class ColourMode { Monochrome, EightColours, SixteenColours };

struct TerminalCapabilities {
  ColourMode colourMode = ColourMode::Monochrome;
  bool autoMargins = false;       // am: writing the last column moves on to the next row
  bool lateWrap = false;          // xenl: ... only when the next character comes
  bool eraseKeepsColour = false;  // bce: erasing fills with the current background
  // Parameterised sequences, as terminfo writes them (expanded with Expand); empty when missing.
  std::string cursorAddress;     // cup: row, column from 0
  std::string column;            // hpa: column from 0
  std::string row;               // vpa: row from 0
  std::string forward;           // cuf: count
  std::string eraseCharacters;   // ech: count
  std::string repeat;            // rep: character, count
  std::string foregroundColour;  // setaf: colour
  std::string backgroundColour;  // setab: colour
  // Plain sequences.
  std::string home;
  std::string forwardOne;  // cuf1
  std::string backOne;     // cub1
  std::string carriageReturn;
  std::string downOne;      // cud1
  std::string clearScreen;  // clear: also homes the cursor
  std::string clearToEndOfLine;
  std::string allAttributesOff;  // sgr0, without what it does to the line-drawing set
  std::string bold;
  std::string reverse;
  std::string blink;
  std::string defaultColours;  // op
  std::string lineDrawingOn;   // smacs
  std::string lineDrawingOff;  // rmacs
  std::string cursorShown;     // cnorm
  std::string cursorHidden;    // civis
  // The line-drawing set (acsc): the character the terminal takes for each VT100 line-drawing one.
  std::map<char, char> lineDrawing;
};

// The description ncurses has loaded for the terminal in use.
TerminalCapabilities CurrentTerminalCapabilities();

// A parameterised sequence with its parameters filled in; empty when the sequence is.
std::string Expand(const std::string& sequence, int first, int second = 0);

}  // namespace supl
