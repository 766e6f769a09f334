#include "STKSTUDY/PriceEntry.h"

#include <string>

#include "console/numbers/Picture.h"
#include "STKSTUDY/StockFiles.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// The 90 % of the high: the single nearest to 0.9 (0.89999998).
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

// The product is part of the comparison and never stored, so it is kept in double: rounded to a
// single it would equal a price a hair below it (high 7.40, price 6.66), which then got no warning.
bool IsFarBelowHigh(float price, float high) {
  return static_cast<double>(price) < static_cast<double>(high) * static_cast<double>(kNinetyPercent);
}

void WarnFarBelowHigh(Console& con, std::string_view text, float high) {
  con.Beep();
  WriteAt(con, 18, 4, std::string(text) + FormatPicture(high, "###.###"), kWarningStyle);
}

}  // namespace supl
