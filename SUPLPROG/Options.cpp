/*
 * Turns the argument list into an Options value or one error text, and settles the graphics mode
 * and chart picture path from option or environment. ParseOptions walks the arguments once; Names
 * recognises an option that takes a value and ValueOf fetches that value, moving the shared index
 * on when it is a separate argument. An empty field means the option was not given, and the two
 * Choose functions rely on that to fall back to the environment.
 */
#include "SUPLPROG/Options.h"

#include <cstdlib>

#include "SUPLPROG/Commands.h"

namespace supl {

namespace {

// "--name value" or "--name=value"; advances i past what it used.
std::optional<std::string> ValueOf(const std::vector<std::string>& args, std::size_t& i, const std::string& name) {
  // The caller has matched arg with Names, so it is either the bare name or the name with = after
  // it.
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) return std::nullopt;
    // The next argument is taken whatever it looks like: --root --help sets the root to --help.
    // The index stays on the value, and the caller's loop then steps past it.
    return args[++i];
  }
  // For --root=/data the name has 6 characters, so the value starts at 7: /data. With nothing
  // after the = it is empty, which ParseOptions refuses.
  return arg.substr(name.size() + 1);
}

// The = belongs to the prefix test, so --rooted is not taken for --root.
bool Names(const std::string& arg, const std::string& name) { return arg == name || arg.rfind(name + "=", 0) == 0; }

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from a null pointer; an unset variable and an empty one thus
  // look alike to the callers.
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

bool IsGraphicsMode(const std::string& mode) {
  return mode == "auto" || mode == "sixel" || mode == "kitty" || mode == "cells";
}

// The first error ends the parse and no options come back with it. An option given twice keeps its
// last value.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // The parse goes on, so --help followed by a wrong option still gives the error.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--completion-table") {
      options.completionTable = true;
    } else if (Names(arg, "--root") || Names(arg, "--printer") || Names(arg, "--paper") || Names(arg, "--graphics") ||
               Names(arg, "--chart-png")) {
      // Cuts at the first = only, so a value may hold more of them. Without an = find gives npos
      // and the whole argument is the name: --paper a4 and --paper=a4 both give --paper.
      const std::string name = arg.substr(0, arg.find('='));
      const std::optional<std::string> value = ValueOf(args, i, name);
      // An empty value is refused because an empty field stands for an option not given.
      if (!value || value->empty()) return {std::nullopt, name + " needs a value"};
      if (name == "--root") options.root = *value;
      if (name == "--printer") options.printer = *value;
      if (name == "--paper") {
        if (*value != "letter" && *value != "a4") return {std::nullopt, "--paper takes letter or a4"};
        options.paper = *value;
      }
      if (name == "--chart-png") options.chartPng = *value;
      if (name == "--graphics") {
        if (!IsGraphicsMode(*value)) return {std::nullopt, "--graphics takes auto, sixel, kitty or cells"};
        options.graphics = *value;
      }
    } else if (arg.starts_with("-")) {
      return {std::nullopt, "unknown option '" + arg + "'"};
    } else if (NamesSubcommand({arg})) {
      return {std::nullopt, "the command '" + arg + "' comes first (after --root DIR, if any)"};
    } else {
      return {std::nullopt, "unknown command '" + arg + "'"};
    }
  }
  return {options, {}};
}

std::optional<std::string> ChooseGraphicsMode(const std::string& graphicsOption) {
  // The option is returned unchecked, as ParseOptions has already let only the four modes through;
  // the environment's value has had no such check and gets it below.
  if (!graphicsOption.empty()) return graphicsOption;
  const std::string setting = Environment("SUPLPROG_GRAPHICS");
  if (setting.empty()) return "auto";
  // The match is case-sensitive, so SIXEL gives no mode rather than auto.
  if (!IsGraphicsMode(setting)) return std::nullopt;
  return setting;
}

std::filesystem::path ChooseChartPicturePath(const std::string& chartPngOption) {
  return chartPngOption.empty() ? Environment("SUPLPROG_CHART_PNG") : chartPngOption;
}

std::string UsageText() {
  // The literals join into one, and SubcommandList supplies the command part at the end. Option
  // names, modes and defaults are repeated here, so a change in ParseOptions needs one here too;
  // --completion-table is accepted but not listed.
  return "usage: suplprog [--root DIR] [--printer SPEC] [--paper SIZE] [--graphics MODE]\n"
         "                [--chart-png PATH] [--help] [--version]\n"
         "       suplprog [--root DIR] COMMAND [ARGUMENT...]   (the commands below)\n"
         "\n"
         "The Kalvendormatics supplemental programs for the private investor: interest\n"
         "rate programs (loans, compounding and discounting, withdrawals), bond duration\n"
         "and interest rate sensitivity, and the stock timer (weekly prices, running\n"
         "averages, price charts, summary listings). Full screen in a terminal of 80\n"
         "columns and 24 rows or more; a smaller one shows a notice until it is enlarged.\n"
         "\n"
         "keys:\n"
         "  Up, Down, Enter  move the light bar of a menu and choose the lit item\n"
         "  1, 2, M, ...     choose a menu item by the key it names\n"
         "  F1               back to the supplemental programs menu (at a question: F1,\n"
         "                   then Enter)\n"
         "  F7               the calculator; X leaves it, C clears it\n"
         "  Where they do not act: F7 from the second ticker of a weekly price entry on\n"
         "  (it is refused as a price); F1 and F7 from the second week of an entry of\n"
         "  many weeks on; F1 on the price chart once its weeks are asked. In the\n"
         "  entry's method menu, the deletion of a week, the erasure of a stock and the\n"
         "  chart's first questions, F1 goes back to the stock timer menu.\n"
         "\n"
         "options:\n"
         "  --root DIR       data directory (default: $SUPLPROG_ROOT, else\n"
         "                   $XDG_DATA_HOME/suplprog, else ~/.local/share/suplprog)\n"
         "  --printer SPEC   where reports go (default: $SUPLPROG_PRINTER, else\n"
         "                   file:DIR/PRINTOUT.PRN); ~/ is the home directory:\n"
         "                   pdf:PATH   each report a PDF at PATH (replaced)\n"
         "                   lp:, lp:DESTINATION\n"
         "                              each report's PDF through CUPS's lp\n"
         "                   text:PATH  each report appended to PATH as plain text\n"
         "                   file:PATH  the printer's bytes (PCL) appended to PATH\n"
         "                   dev:PATH   the printer's bytes to a device\n"
         "                   cmd:COMMAND  the printer's bytes piped to a command\n"
         "  --paper SIZE     letter or a4, for pdf:, lp: and text: (default:\n"
         "                   $SUPLPROG_PAPER, else /etc/papersize, else letter)\n"
         "  --graphics MODE  how the price chart is drawn: auto (ask the terminal), sixel,\n"
         "                   kitty or cells (character cells, any terminal; default:\n"
         "                   $SUPLPROG_GRAPHICS, else auto)\n"
         "  --chart-png PATH also write each price chart, once drawn, to PATH as a 640x200\n"
         "                   PNG (default: $SUPLPROG_CHART_PNG, else none)\n"
         "  --help           show this text\n"
         "  --version        show the version\n"
         "\n"
         "files:\n"
         "  DIR/QUILM        the settings (SETIT), and the main program KALVMAN that M on\n"
         "                   the home screen starts\n"
         "  DIR/QUILM/MKT1   the stock price files, one a ticker, and the stock timer's\n"
         "                   own small files\n"
         "  DIR/PRINTOUT.PRN the printouts, unless --printer sends them elsewhere\n"
         "  DIR/PRINTER.LOG  what print commands and lp wrote, and why a job failed\n"
         "\n"
         "environment:\n"
         "  SUPLPROG_ROOT, SUPLPROG_PRINTER, SUPLPROG_PAPER, SUPLPROG_GRAPHICS,\n"
         "  SUPLPROG_CHART_PNG, XDG_DATA_HOME and HOME as above;\n"
         "  SUPLPROG_PRINTER_TIMEOUT  seconds a printer may keep the program waiting\n"
         "                   (default 30);\n"
         "  NO_COLOR         set and not empty: the screens without colour;\n"
         "  TERM names the terminal; LC_ALL, LC_CTYPE and LANG its character set.\n"
         "\n"
         "exit status: 0 when left from the menu, 1 when it cannot start or stops on an\n"
         "error, 2 for a wrong option, command or setting, 128 + N when ended by\n"
         "signal N.\n"
         "\n" +
         SubcommandList();
}

}  // namespace supl
