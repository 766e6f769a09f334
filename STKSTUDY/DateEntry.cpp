#include "STKSTUDY/DateEntry.h"

#include <algorithm>

#include "console/base/FixedText.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockFiles.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr std::size_t kTypedDateLength = 8;
constexpr std::size_t kDigitsDateLength = 6;

constexpr Field kDateField{12, 30, 14, 34};

// Long enough to be read: the refused date, with its bell, stays on the screen until a key comes.
constexpr int kRefusalSeconds = 2;

}  // namespace

std::optional<std::string> AcceptedDate(std::string_view typed) {
  if (typed.size() == kTypedDateLength) {
    if (typed[2] != '/' || typed[5] != '/') return std::nullopt;
    return std::string(typed);
  }
  if (typed.size() == kDigitsDateLength) {
    if (!std::all_of(typed.begin(), typed.end(), IsDigit)) return std::nullopt;
    return std::string(typed.substr(0, 2)) + "/" + std::string(typed.substr(2, 2)) + "/" +
           std::string(typed.substr(4, 2));
  }
  return std::nullopt;
}

void EnterDate(Session& s) {
  Console& con = s.con;
  std::string& date = s.mem().stock.date;
  for (;;) {
    WriteAt(con, 10, 29, " ENTER THE DATE ");
    AskInField(con, kDateField, date);
    if (const std::optional<std::string> accepted = AcceptedDate(date)) {
      date = *accepted;
      break;
    }
    // On the line below the input, where the console leaves the cursor.
    con.PrintText("INPUT ERROR");
    con.Beep();
    con.WaitSeconds(kRefusalSeconds);
    con.ClearScreen();
  }
  stock::WriteEntryDate(s.files, date);
}

}  // namespace supl
