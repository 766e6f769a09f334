#pragma once
// A scripted session that enters the bond programs from the home screen and types bonds.
#include <string>

#include "console/base/Cp437.h"
#include "tests/SessionFixture.h"

namespace supl::testing {

// piece written times over, as the screens draw their rules.
inline std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class BondSession : public SessionFixture {
 protected:
  // Choice 2 of the home screen, then Enter at the intro.
  void startBondPrograms() {
    type("2");
    enter();
  }
  // Description, coupon, term and price, then Enter at "IF YOU MADE AN ERROR".
  void enterBond(const std::string& description, const std::string& coupon, const std::string& term,
                 const std::string& price) {
    answer(description);
    answer(coupon);
    answer(term);
    answer(price);
    enter();
  }
  // Row r as it was shown during the last timed wait (the message of the wait).
  std::string rowDuringLastWait(int r) const {
    std::string bytes = terminal.screensAtWaits.back().rowText(r);
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return Cp437ToUtf8(bytes);
  }
  // Enter at "PRESS ENTER TO CONTINUE", then the bond menu's key.
  void menu(const std::string& key) {
    enter();
    type(key);
  }
};

}  // namespace supl::testing
