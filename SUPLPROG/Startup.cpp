#include "SUPLPROG/Startup.h"

#include <cstdint>
#include <new>
#include <optional>

#include "console/base/Errors.h"
#include "console/terminal/Palette.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// The shell arms no error handler of its own. A fault in its code (or one raised after a
// subsystem's handler was lost) sounds the bell and brings back the home screen.
void ShellFault(Session& s) {
  s.con.Beep();
  s.home(s);
}

Program HandlerFor(Session& s, int code) {
  ErrorHandler handler = s.mem().errorHandler;
  if (!handler) return ShellFault;
  return [handler, code](Session& session) { handler(session, code); };
}

// Faults that follow one another while the user takes no key come from a handler, or the home
// screen, failing in its own steps: handling them again would only ring the bell for ever. A
// subsystem's recovery may fault once or twice on its way back to a menu (an entry program's
// handler restarts into the stock timer, whose own handler then shows the home screen), so only
// a longer run ends the program; the home screen has no such way on, so its second fault does.
class FaultWatch {
 public:
  // Notes a fault; true when the program must end instead of handling it.
  bool givesUp(const Session& s) {
    const std::uint64_t keys = s.con.keysTaken();
    if (keys != keysAtLastFault_) {
      faultsInARow_ = 0;
      shellFaultsInARow_ = 0;
    }
    keysAtLastFault_ = keys;
    ++faultsInARow_;
    if (!s.memory->errorHandler) ++shellFaultsInARow_;
    return shellFaultsInARow_ >= 2 || faultsInARow_ > kMostFaultsInARow;
  }

 private:
  static constexpr int kMostFaultsInARow = 4;
  std::uint64_t keysAtLastFault_ = ~std::uint64_t{0};
  int faultsInARow_ = 0;
  int shellFaultsInARow_ = 0;
};

// What a restart does before it continues at the entry point: files closed, key traps cleared,
// program memory built fresh. The screen, the colours, the video mode and the current directory
// are outside program memory and stay.
void ResetForRestart(Session& s) {
  s.files.CloseAll();
  s.con.ClearKeyTraps();
  s.memory = std::make_unique<ProgramMemory>();
}

// A report left half printed by an abandoned program is ended, so that what was printed reaches
// the printer.
void EndAbandonedReport(Session& s) {
  try {
    s.printer.abandonReport();
  } catch (const BasicError&) {
    // The program that printed is gone; there is nobody left to tell.
  }
}

void StartIfPresent(Session& s, const Program& program) {
  if (program) {
    program(s);
  } else {
    s.home(s);
  }
}

}  // namespace

EndSignal RunSystem(Session& s) { return RunSystem(s, ColdStart); }

EndSignal RunSystem(Session& s, Program first) {
  Program next = std::move(first);
  FaultWatch faults;
  const auto handleFault = [&](int code) -> std::optional<EndSignal> {
    EndAbandonedReport(s);
    if (faults.givesUp(s)) {
      s.files.CloseAll();
      return EndSignal{EndSignal::Kind::Fault, {}, code};
    }
    next = HandlerFor(s, code);
    return std::nullopt;
  };
  for (;;) {
    try {
      next(s);
      // Programs never return; one that does leaves the user at the home screen.
      next = s.home;
    } catch (JumpSignal& jump) {
      EndAbandonedReport(s);
      next = std::move(jump.target);
    } catch (const RestartSignal& restart) {
      EndAbandonedReport(s);
      ResetForRestart(s);
      const int entry = restart.entryPoint;
      next = [entry](Session& session) { EntryPoint(session, entry); };
    } catch (const BasicError& error) {
      if (auto end = handleFault(error.code())) return *end;
    } catch (const std::bad_alloc&) {
      if (auto end = handleFault(kErrOutOfMemory)) return *end;
    } catch (const EndSignal& end) {
      EndAbandonedReport(s);
      s.files.CloseAll();
      return end;
    }
  }
}

void ColdStart(Session& s) {
  s.mem().ActiveProgram = code::kNothingPending;
  s.mem().ShowMenuFlag = 1;
  Dispatch(s);
}

void EntryPoint(Session& s, int n) {
  s.mem().ActiveProgram = n == 1 ? code::kStartStockTimer : n == 2 ? code::kStartWeeklyEntry : code::kNextWeek;
  Dispatch(s);
}

void Dispatch(Session& s) {
  ProgramMemory& m = s.mem();
  m.menus = BuildMenuTables(s.menuTables);
  if (m.ActiveProgram == code::kStartStockTimer) {
    m.ActiveProgram = code::kNothingPending;
    StartIfPresent(s, s.restartTargets.stockTimer);
  } else if (m.ActiveProgram == code::kStartWeeklyEntry) {
    m.ActiveProgram = code::kNothingPending;
    StartIfPresent(s, s.restartTargets.weeklyEntry);
  } else if (m.ActiveProgram == code::kNextWeek) {
    StartIfPresent(s, s.restartTargets.dataEntry);
  } else {
    // The home screen: at a cold start, and also when no code names a program, rather than an
    // end without a word.
    m.ShowMenuFlag = 0;
    s.home(s);
  }
}

void RestartProgram(Session& s) {
  UseStyleWithBorder(s.con, kProgramScreen);
  const float active = s.mem().ActiveProgram;
  if (active == code::kRestartStockTimer) throw RestartSignal{1};
  if (active == code::kNextTicker) throw RestartSignal{2};
  if (active == code::kNextWeek) throw RestartSignal{3};
}

}  // namespace supl
