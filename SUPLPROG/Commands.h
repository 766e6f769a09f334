#pragma once
// The subcommands beside the full-screen program (import, export, tickers, report, chart, help):
// their command lines, usage and help texts, and the dispatch to the stock timer's commands.
#include <optional>
#include <string>
#include <vector>

#include "SUPLPROG/CommandIo.h"

namespace supl {

// Whether the command line names a subcommand (after a --root DIR, if any); otherwise it is the
// full-screen program's.
bool NamesSubcommand(const std::vector<std::string>& arguments);

// Runs the subcommand the command line names, with io.root chosen from --root as the full-screen
// program chooses it. Returns the exit status: 0 done, 1 input refused, 2 a wrong command line.
int RunSubcommand(const std::vector<std::string>& arguments, CommandIo& io);

// The lines of --help that list the subcommands.
std::string SubcommandList();

// What the shell's completion offers in a subcommand's line (suplprog --completion-table), a line
// a command: its name, its operands (none, files, tickers, ticker: a ticker and then others,
// command: a command's name), then its options, each as --name (no value), --name=KIND (KIND text,
// file, directory or ticker) or --name=words:A,B,... (the values offered).
std::string CompletionTable();

}  // namespace supl
