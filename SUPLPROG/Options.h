#pragma once
// The command line: --root DIR, --printer SPEC, --graphics MODE, --help, --version.
#include <optional>
#include <string>
#include <vector>

namespace supl {

struct Options {
  std::string root;      // empty: SUPLPROG_ROOT, else the XDG data directory
  std::string printer;   // empty: SUPLPROG_PRINTER, else file:ROOT/PRINTOUT.PRN
  std::string graphics;  // auto, sixel, kitty or cells; empty: SUPLPROG_GRAPHICS, else auto
  bool help = false;
  bool version = false;
};

struct OptionsResult {
  std::optional<Options> options;
  std::string error;  // when options is empty
};

OptionsResult ParseOptions(const std::vector<std::string>& arguments);

bool IsGraphicsMode(const std::string& mode);

std::string UsageText();

}  // namespace supl
