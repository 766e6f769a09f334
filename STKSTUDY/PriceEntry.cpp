#include "STKSTUDY/PriceEntry.h"

#include <string>

#include "console/Picture.h"
#include "STKSTUDY/DeleteRecord.h"
#include "STKSTUDY/StockFiles.h"
#include "SUPLPROG/ProgramCodes.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// The 90 % of the high as the system has always computed it: the single nearest to 0.9
// (0.89999998), multiplied in single precision.
constexpr float kNinetyPercent = 0.9f;

}  // namespace

void AskPrice(Session& s, const PricePrompt& where) {
  Console& con = s.con;
  float& price = s.mem().stock.price;
  for (;;) {
    WriteAt(con, where.prompt.row, where.prompt.column, where.prompt.text);
    AskInField(con, where.field, price);
    if (price > 0) return;
    con.Beep();
    con.ClearScreen();
    WriteAt(con, 4, 20, "PRICE MUST BE GREATER THAN ZERO");
  }
}

void AppendWeek(Session& s, long recordNumber) {
  StockState& stock = s.mem().stock;
  if (recordNumber > stock::kMostWeeks) {
    // The record deletion writes the new week in the same rewrite that drops the oldest, so the
    // file is never left holding 105 weeks.
    s.mem().ActiveProgram = code::kRollOffOldestWeek;
    DeleteRecord(s);
    return;
  }
  stock::WriteWeek(s.files, stock.ticker, recordNumber, {stock.date, stock.price});
}

bool IsFarBelowHigh(float price, float high) {
  const float limit = high * kNinetyPercent;
  return price < limit;
}

void WarnFarBelowHigh(Console& con, std::string_view text, float high) {
  con.Beep();
  WriteAt(con, 18, 4, std::string(text) + FormatPicture(high, "###.###"), kWarningStyle);
}

}  // namespace supl
