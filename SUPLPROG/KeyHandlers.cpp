/*
 * Trap handlers leave the interrupted program by JumpTo, and the target it names then runs on the
 * session it is handed.
 */
#include "SUPLPROG/KeyHandlers.h"

#include "console/terminal/KeyTraps.h"
#include "console/terminal/Palette.h"
#include "SUPLPROG/Calculator.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

void CalculatorThenMenu(Session& s) {
  Calculator(s);
  s.home(s);
}

}  // namespace

void ArmCalculatorKey(Session& s) {
  s.con.KeyTrap(kTrapF7, [] { JumpTo(CalculatorThenMenu); });
  s.con.TrapOn(kTrapF7);
}

void RegisterLeaveKey(Session& s, LeaveColors colors) {
  // Captured by value, since the trap fires after this function has returned.
  s.con.KeyTrap(kTrapF1, [colors] {
    JumpTo([colors](Session& session) {
      if (colors == LeaveColors::Normal) UseStyle(session.con, kProgramScreen);
      session.con.ClearScreen();
      session.home(session);
    });
  });
}

}  // namespace supl
