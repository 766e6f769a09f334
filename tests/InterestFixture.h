#pragma once
// A scripted session that enters the interest rate programs from the supplemental menu.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "console/base/Cp437.h"
#include "console/files/RecordFile.h"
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

  // A typed line ended with Enter.
  void line(const std::string& characters) { terminal.typeLine(characters); }
  void answer(std::initializer_list<std::string> lines) {
    for (const std::string& characters : lines) line(characters);
  }
  // From the supplemental menu into the interest menu.
  void enterInterestPrograms() { type("1"); }
  // The interest rate programs from the supplemental menu, then the program's key at their menu.
  void chooseProgram(char menuKey) {
    enterInterestPrograms();
    type(std::string(1, menuKey));
  }
  // From the supplemental menu to the principal form of the loan program on the screen.
  void startLoanOnScreen() {
    chooseProgram('1');
    type("1");  // to the screen
  }
  // From the supplemental menu through the printer preparation, title and date.
  void startLoanOnPaper(const std::string& title = "HOUSE", const std::string& date = "01/01/1991") {
    chooseProgram('1');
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

  // The timed waits so far and the screens shown during them, forgotten before the next run.
  void forgetWaits() {
    terminal.waitsMs.clear();
    terminal.screensAtWaits.clear();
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
