#pragma once
// The values the seven interest rate programs share; zero or empty each time the programs are
// entered from the supplemental menu.
#include <cstdint>
#include <string>

namespace supl {

struct InterestShared {
  std::int16_t printerSelection = 0;
  std::string menuChoice;
  std::string presentationChoice;
  std::string moneyPicture;
  std::string withdrawalPicture;
  std::string ratePicture;
};

}  // namespace supl
