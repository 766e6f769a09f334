// The interest-rate sensitivity: the bond entered last, repriced at a new rate.
#include <string>

#include "BONDDUR/BondMath.h"
#include "BONDDUR/BondScreen.h"
#include "BONDDUR/BondSteps.h"
#include "console/numbers/Arithmetic.h"
#include "console/numbers/Picture.h"
#include "console/terminal/Console.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

SemiAnnualBond LastBondEntered(const BondWorkspace& ws) {
  return {ws.term, ws.semiAnnualCoupon, ws.periods, ws.dollarPrice};
}

void AskNewRate(Console& con, BondWorkspace& ws) {
  con.ClearScreen();
  WriteAt(con, 10, 21, "BOND SENSITIVITY TO INTEREST RATE CHANGES");
  AskAt(con, 13, 25, "WHAT IS THE NEW INTEREST RATE  ", false, ws.newRate);
}

void ShowSensitivityReport(Console& con, const BondWorkspace& ws) {
  const std::string& pictureB = ws.pictureB;
  const float newPrice = Store(ws.newPercentOfPar * 10.0L);
  // Both prices are scaled back within the one formula: the old one from the price as typed, not
  // from its stored dollar price, which can decide the cent of the change.
  const float change = Store((ws.newPercentOfPar * 10.0L - ws.price * 10.0L) / 10.0L);
  con.ClearScreen();
  ShowRuledHeading(
      con, {.row = 5, .titleColumn = 21, .title = "BOND SENSITIVITY TO INTEREST RATES", .column = 15, .width = 48},
      {{15, "BOND DESCRIPTION -- " + ws.description}});
  PrintReportLines(
      con, {
               {9, 15, "COUPON ----------------------------- ", PlainNumber(ws.couponRate), "%"},
               {10, 15, "BOND MATURITY (YEARS) -------------- ", PlainNumber(ws.term)},
               {11, 15, "PRICE BEFORE INTEREST RATE CHANGE -- ", PlainNumber(ws.dollarPrice)},
               {12, 15, "YIELD TO MATURITY ------------------ ", PlainNumber(ws.yieldToMaturity), "%"},
               {14, 19, "FOR A NEW INTEREST RATE OF ", PlainNumber(ws.newRate), " PERCENT"},
               {15, 15, "THE NEW ADJUSTED PRICE IS ---------- ", FormatPicture(newPrice, pictureB)},
               {16, 15, "THE NEW PRICE AS A PERCENT OF PAR -- ", FormatPicture(ws.newPercentOfPar, pictureB), "%"},
               {17, 15, "THE PERCENT CHANGE OF PRICE IS ----- ", FormatPicture(change, pictureB), "%"},
           });
}

}  // namespace

void RateSensitivity(Session& s) {
  BondWorkspace& ws = s.mem().bonds;
  AskNewRate(s.con, ws);
  ws.newDollarPrice = RepricedDollarPrice(LastBondEntered(ws), ws.newRate);
  ws.newPercentOfPar = Store(ws.newDollarPrice / 10.0L);
  ShowSensitivityReport(s.con, ws);
  JumpTo(BondMenuStep);
}

}  // namespace supl
