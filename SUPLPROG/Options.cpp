#include "SUPLPROG/Options.h"

#include <cstdlib>

namespace supl {

namespace {

// "--name value" or "--name=value"; advances i past what it used.
std::optional<std::string> ValueOf(const std::vector<std::string>& args, std::size_t& i, const std::string& name) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
  }
  return arg.substr(name.size() + 1);
}

bool Names(const std::string& arg, const std::string& name) { return arg == name || arg.rfind(name + "=", 0) == 0; }

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

bool IsGraphicsMode(const std::string& mode) {
  return mode == "auto" || mode == "sixel" || mode == "kitty" || mode == "cells";
}

OptionsResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (Names(arg, "--root") || Names(arg, "--printer") || Names(arg, "--graphics") ||
               Names(arg, "--chart-png")) {
      const std::string name = arg.substr(0, arg.find('='));
      const std::optional<std::string> value = ValueOf(args, i, name);
      if (!value || value->empty()) return {std::nullopt, name + " needs a value"};
      if (name == "--root") options.root = *value;
      if (name == "--printer") options.printer = *value;
      if (name == "--chart-png") options.chartPng = *value;
      if (name == "--graphics") {
        if (!IsGraphicsMode(*value)) return {std::nullopt, "--graphics takes auto, sixel, kitty or cells"};
        options.graphics = *value;
      }
    } else {
      return {std::nullopt, "unknown argument: " + arg};
    }
  }
  return {options, {}};
}

std::optional<std::string> ChooseGraphicsMode(const std::string& graphicsOption) {
  if (!graphicsOption.empty()) return graphicsOption;
  const std::string setting = Environment("SUPLPROG_GRAPHICS");
  if (setting.empty()) return "auto";
  if (!IsGraphicsMode(setting)) return std::nullopt;
  return setting;
}

std::filesystem::path ChooseChartPicturePath(const std::string& chartPngOption) {
  return chartPngOption.empty() ? Environment("SUPLPROG_CHART_PNG") : chartPngOption;
}

std::string UsageText() {
  return "usage: suplprog [--root DIR] [--printer SPEC] [--graphics MODE] [--chart-png PATH]\n"
         "                [--help] [--version]\n"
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
         "                   (some steps of the stock timer's price entry do not take\n"
         "                   F1 or F7; see the README)\n"
         "\n"
         "options:\n"
         "  --root DIR       data directory (default: $SUPLPROG_ROOT, else\n"
         "                   $XDG_DATA_HOME/suplprog, else ~/.local/share/suplprog)\n"
         "  --printer SPEC   file:PATH (appended to), dev:PATH (a device) or cmd:COMMAND\n"
         "                   (each report piped to it, e.g. cmd:lp -o raw); ~/ is the home\n"
         "                   directory (default: $SUPLPROG_PRINTER, else\n"
         "                   file:DIR/PRINTOUT.PRN)\n"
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
         "\n"
         "environment: SUPLPROG_ROOT, SUPLPROG_PRINTER, SUPLPROG_GRAPHICS,\n"
         "SUPLPROG_CHART_PNG, XDG_DATA_HOME and HOME as above; TERM names the terminal.\n";
}

}  // namespace supl
