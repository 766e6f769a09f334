#pragma once
// What a subcommand works with instead of a terminal: the data root, its standard input, today's
// date, and the text it writes to standard output and to standard error.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "console/terminal/Terminal.h"

namespace supl {

// A subcommand's exit status.
inline constexpr int kCommandDone = 0;
inline constexpr int kCommandRefused = 1;  // the input was refused; nothing changed
inline constexpr int kCommandUsage = 2;    // the command line was wrong

struct CommandIo {
  std::filesystem::path root;
  std::function<std::string()> readStandardInput;
  Clock& clock;
  std::string out;
  std::string err;

  // A message for the user: one line on standard error.
  void tell(std::string_view message) {
    err += "suplprog: ";
    err += message;
    err += '\n';
  }
};

}  // namespace supl
