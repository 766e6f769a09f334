#pragma once
// Record 1 of SETIT, the settings of the surrounding product, as the programs read it. Nothing
// in this system writes it.
#include <cstdint>
#include <string_view>

namespace supl {

class RecordFiles;

inline constexpr std::string_view kSettingsFile = "SETIT";

struct SettingsRecord {
  bool graphicsPresent = false;       // byte 0 is "1"
  std::int16_t printerSelection = 0;  // bytes 3-4, little-endian
};

// Record 1 of the SETIT of the current directory, opened for reading only (opening a missing one
// leaves it empty where it can be made inside the root; either way it reads as no graphics and
// printer selection 0). File errors are raised; the file is closed.
SettingsRecord ReadSettingsRecord(RecordFiles& files);

}  // namespace supl
