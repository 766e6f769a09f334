#pragma once
// Everything a restart resets: built fresh at a cold start and at every restart.
#include <functional>
#include <string>

#include "BONDDUR/BondWorkspace.h"
#include "INTRPROG/InterestState.h"
#include "STKSTUDY/StockState.h"
#include "SUPLPROG/MenuTables.h"

namespace supl {

struct Session;

// A subsystem's error handler: a program that gets the error code and ends in a jump.
using ErrorHandler = std::function<void(Session&, int errorCode)>;

struct ProgramMemory {
  float ActiveProgram = 0;
  float ShowMenuFlag = 0;
  MenuTables menus;
  std::string supplementalChoice;
  ErrorHandler errorHandler;  // armed by the running subsystem; empty in the shell
  InterestState interest;
  BondWorkspace bonds;
  StockState stock;
};

}  // namespace supl
