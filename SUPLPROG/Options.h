#pragma once
// The command line: --root DIR, --printer SPEC, --paper SIZE, --graphics MODE, --chart-png PATH,
// --help, --version; and the settings of the environment that stand in for an option not given.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace supl {

struct Options {
  std::string root;      // empty: SUPLPROG_ROOT, else the XDG data directory
  std::string printer;   // empty: SUPLPROG_PRINTER, else file:ROOT/PRINTOUT.PRN
  std::string paper;     // letter or a4; empty: SUPLPROG_PAPER, else /etc/papersize, else letter
  std::string graphics;  // auto, sixel, kitty or cells; empty: SUPLPROG_GRAPHICS, else auto
  std::string chartPng;  // empty: SUPLPROG_CHART_PNG, else no chart picture is written
  bool help = false;
  bool version = false;
  bool completionTable = false;  // --completion-table, for the bash completion alone
};

struct OptionsResult {
  std::optional<Options> options;
  std::string error;  // when options is empty
};

OptionsResult ParseOptions(const std::vector<std::string>& arguments);

bool IsGraphicsMode(const std::string& mode);

// The graphics mode: the option, else SUPLPROG_GRAPHICS, else auto. Empty when SUPLPROG_GRAPHICS
// names no mode.
std::optional<std::string> ChooseGraphicsMode(const std::string& graphicsOption);

// Where each price chart's picture goes: the option, else SUPLPROG_CHART_PNG; empty: nowhere.
std::filesystem::path ChooseChartPicturePath(const std::string& chartPngOption);

std::string UsageText();

}  // namespace supl
