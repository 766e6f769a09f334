#pragma once
// A scripted session that enters the interest rate programs from the supplemental menu.
#include <cstdint>
#include <string>

#include "console/Cp437.h"
#include "console/RecordFile.h"
#include "tests/SessionFixture.h"

namespace supl::testing {

class InterestFixture : public SessionFixture {
 protected:
  // Record 1 of SETIT in \QUILM with this printer selection in bytes 3-4.
  void writeSettings(std::int16_t printerSelection) const {
    std::string record(RecordFiles::kDefaultRecordLength, ' ');
    record[0] = '1';
    record.replace(3, 2, EncodeInt16(printerSelection));
    writeFile("QUILM/SETIT", record);
  }

  void line(const std::string& characters) {
    type(characters);
    enter();
  }
  // From the supplemental menu into the interest menu.
  void enterInterestPrograms() { type("1"); }
  // From the supplemental menu to the principal form of the loan program on the screen.
  void startLoanOnScreen() {
    enterInterestPrograms();
    type("1");  // loan amortization
    type("1");  // to the screen
  }
  // From the supplemental menu through the printer preparation, title and date.
  void startLoanOnPaper(const std::string& title = "HOUSE", const std::string& date = "01/01/1991") {
    enterInterestPrograms();
    type("1");
    type("2");  // hard print
    type(" ");  // the printer is on line
    line(title);
    line(date);
  }
  void loanTerms(const std::string& principal, const std::string& rate, const std::string& years) {
    line(principal);
    line(rate);
    line(years);
  }

  // Text of the screen as it stood during the timed wait of that number (from 0).
  std::string textDuringWait(std::size_t wait, int r, int c, int length) const {
    if (wait >= terminal.screensAtWaits.size()) return "(no such wait)";
    return Cp437ToUtf8(terminal.screensAtWaits[wait].text(r, c, length));
  }

  bool interestMenuShown() const {
    return row(8).find("INTEREST RATE PROGRAM") != std::string::npos && text(22, 33, 17) == " CALCULATOR - F7 ";
  }
  bool supplementalMenuShown() const {
    return row(6).find("KALVENDORMATICS SUPPLEMENTAL PROGRAMS") != std::string::npos;
  }
};

inline std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// An amount as the money picture "##,###,###.##" writes it: right-aligned in 13 positions.
inline std::string Money(const std::string& digits) { return Spaces(13 - static_cast<int>(digits.size())) + digits; }
inline std::string PrinterLine(const std::string& text) { return text + "\r\n"; }

}  // namespace supl::testing
