/*
 * Loads a terminfo entry as the current terminal, copies its capabilities and frees the entry
 * again.
 */
#include "tests/TerminalDescription.h"

#include <stdexcept>
#include <string>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace supl {

TerminalCapabilities CapabilitiesOf(const char* terminalType) {
  int error = 0;
  // Passing &error makes setupterm return on failure; with a null pointer it would exit the
  // process.
  if (setupterm(terminalType, 1, &error) != OK)
    throw std::runtime_error(std::string("no terminfo for ") + terminalType);
  TerminalCapabilities capabilities = CurrentTerminalCapabilities();
  del_curterm(cur_term);
  return capabilities;
}

}  // namespace supl
