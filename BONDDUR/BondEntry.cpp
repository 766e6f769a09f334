// The bond entry: description screen, data screen, the yield and duration, and the report.
#include <cstddef>
#include <string>

#include "BONDDUR/BondMath.h"
#include "BONDDUR/BondScreen.h"
#include "BONDDUR/BondSteps.h"
#include "console/terminal/Console.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

constexpr std::size_t kDescriptionLength = 30;
constexpr Field kDescriptionField{.row = 10, .column = 42, .width = kDescriptionLength, .inputColumn = 42};

// The 51st bond has nowhere to go: the 50 held stay as they are and the menu comes back.
[[noreturn]] void RefuseBondBeyondRoom(Session& s) {
  Console& con = s.con;
  con.ClearScreen();
  con.Beep();
  WriteAt(con, 10, 18, "ROOM FOR " + std::to_string(kBondRoom) + " BONDS ONLY: NO MORE CAN BE ENTERED");
  JumpTo(BondMenuStep);
}

void AskDescription(Session& s) {
  Console& con = s.con;
  BondWorkspace& ws = s.mem().bonds;
  for (;;) {
    WriteAt(con, 10, 14, "ENTER THE BOND DESCRIPTION");
    AskInField(con, kDescriptionField, ws.description);
    con.ClearScreen();
    if (ws.description.size() <= kDescriptionLength) return;
    con.Beep();
    con.ClearScreen();
  }
}

std::string BondNumber(const BondWorkspace& ws) { return "BOND " + PlainNumber(ws.count); }

void ShowDataHeading(Console& con, const BondWorkspace& ws) {
  ShowRuledHeading(con, {.row = 6, .titleColumn = 28, .title = "BOND DURATION DATA INPUT", .column = 14, .width = 52},
                   {{14, BondNumber(ws)}, {26, ws.description}});
}

// The data screen until coupon, term and price are all above zero; the description stays.
void AskFigures(Session& s) {
  Console& con = s.con;
  BondWorkspace& ws = s.mem().bonds;
  for (;;) {
    ShowDataHeading(con, ws);
    // Each prompt has its row, even where a "Redo from start" of the one above has run past it.
    AskAt(con, 10, 14, "ENTER THE COUPON RATE (THE PERCENTAGE) ------ ", false, ws.couponRate);
    AskAt(con, 11, 14, "ENTER THE BOND TERM (YEARS TO MATURITY) ----- ", false, ws.term);
    AskAt(con, 12, 14, "ENTER THE CURRENT BOND PRICE AS % OF PAR ---- ", false, ws.price);
    if (ws.couponRate > 0 && ws.term > 0 && ws.price > 0) return;
    con.Beep();
    con.ClearScreen();
  }
}

// False when the user answers "1": the bond is to be entered again from its description.
bool FiguresConfirmed(Console& con) {
  con.PrintText("");
  con.PrintText("");
  con.TabTo(14);
  con.PrintText("IF YOU MADE AN ERROR PRESS 1:  IF NOT PRESS ENTER");
  if (con.WaitForKey() != "1") return true;
  con.ClearScreen();
  return false;
}

// The yield and the duration of the figures typed; false when the yield does not settle. F1 and
// F7 act while a bond of millions of years is worked out.
bool SolveBond(Console& con, BondWorkspace& ws) {
  const SemiAnnualBond bond = ToSemiAnnualBond(ws.couponRate, ws.term, ws.price);
  ws.semiAnnualCoupon = bond.coupon;
  ws.periods = bond.periods;
  ws.dollarPrice = bond.dollarPrice;
  const YieldSearch search = FindSemiAnnualYield(bond);
  if (!search.found) return false;
  ws.semiAnnualYield = search.semiAnnualYield;
  ws.yieldToMaturity = YieldToMaturityPercent(ws.semiAnnualYield);
  ws.duration = DurationYears(bond, ws.semiAnnualYield, WorkPacer([&con] { con.PollKeyEvents(); }));
  return true;
}

void ShowNoYieldFound(Console& con) {
  con.ClearScreen();
  con.Beep();
  WriteAt(con, 10, 15, "THE YIELD TO MATURITY CANNOT BE FOUND FOR THIS BOND");
  con.WaitSeconds(2);
  con.ClearScreen();
}

// The figures of the bond until they are confirmed and solved; false when the user asks to enter
// the bond again from its description.
bool EnterFigures(Session& s) {
  for (;;) {
    AskFigures(s);
    if (!FiguresConfirmed(s.con)) return false;
    if (SolveBond(s.con, s.mem().bonds)) return true;
    ShowNoYieldFound(s.con);
  }
}

void ShowReport(Console& con, const BondWorkspace& ws) {
  con.ClearScreen();
  ShowRuledHeading(con, {.row = 4, .titleColumn = 27, .title = "BOND DURATION REPORT", .column = 15, .width = 45},
                   {{15, BondNumber(ws)}, {25, ws.description}});
  PrintReportLines(con, {
                            {8, 15, "PRICE AS % OF PAR ----------------", PlainNumber(ws.price), "%"},
                            {9, 15, "CURRENT PRICE OF A $1000 BOND ---- $", PlainNumber(ws.dollarPrice)},
                            {10, 15, "COUPON ---------------------------", PlainNumber(ws.couponRate), "%"},
                            {11, 15, "MATURITY -------------------------", PlainNumber(ws.term), "YEARS"},
                            {12, 15, "YIELD TO MATURITY ----------------", PlainNumber(ws.yieldToMaturity), "%"},
                            {15, 15, "THE BOND DURATION IS ------------- ", PlainNumber(ws.duration), "YEARS"},
                        });
}

void StoreBond(BondWorkspace& ws) {
  const auto k = static_cast<std::size_t>(ws.count);
  ws.descriptions[k] = ws.description;
  ws.durations[k] = ws.duration;
}

}  // namespace

void BondEntry(Session& s) {
  BondWorkspace& ws = s.mem().bonds;
  if (ws.count >= kBondRoom) RefuseBondBeyondRoom(s);
  ++ws.count;
  s.con.ClearScreen();
  for (;;) {
    AskDescription(s);
    if (EnterFigures(s)) break;
  }
  ShowReport(s.con, ws);
  StoreBond(ws);
  JumpTo(BondMenuStep);
}

}  // namespace supl
