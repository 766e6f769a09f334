#pragma once
// What every program works with: the console, the record files, the printer and program memory.
#include <memory>
#include <optional>

#include "console/files/DataLock.h"
#include "console/files/RecordFile.h"
#include "console/print/Printer.h"
#include "console/terminal/Console.h"
#include "SUPLPROG/ControlFlow.h"
#include "SUPLPROG/ProgramMemory.h"

namespace supl {

// The programs the restart dispatch starts. They belong to the stock timer; a test may put its
// own in their place.
struct RestartTargets {
  Program stockTimer;   // code 21
  Program weeklyEntry;  // code 26
  Program dataEntry;    // code 31
};

struct Session {
  Session(Console& console, RecordFiles& recordFiles, PrinterSink& printerSink)
      : con(console), files(recordFiles), printer(printerSink), memory(std::make_unique<ProgramMemory>()) {}

  Console& con;
  RecordFiles& files;
  PrinterSink& printer;
  std::unique_ptr<ProgramMemory> memory;
  // The home screen, which the top of the program wires in: where a subsystem goes when it is
  // left, and where the shell goes when nothing else is to run.
  Program home;
  // The six menus' tables, which the dispatch builds into program memory's menu records.
  MenuTableSet menuTables;
  RestartTargets restartTargets;
  // Held by the stock timer's entry programs from their start across their own restarts, and
  // let go at the stock timer menu and at the home screen.
  std::optional<DataLock> entryRun;

  ProgramMemory& mem() { return *memory; }
};

// Abandons the running program for the home screen.
[[noreturn]] inline void JumpHome(Session& s) { JumpTo(s.home); }

}  // namespace supl
