// The portfolio duration: the bonds' durations weighted by values or by percentages.
#include <cstddef>
#include <span>

#include "BONDDUR/BondScreen.h"
#include "BONDDUR/BondSteps.h"
#include "BONDDUR/PortfolioMath.h"
#include "console/numbers/Picture.h"
#include "console/terminal/Console.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

// Entry 0 of each array is unused, so the view starts at index 1: with a count of 3 it covers
// entries 1 to 3, and element 0 of the span is bond 1. It is a view into the workspace, not a
// copy, so it shows the figures as they stand when it is read.
std::span<const float> OfBonds(const BondWorkspace::PerBond<float>& perBond, int count) {
  return std::span<const float>(perBond).subspan(1, static_cast<std::size_t>(count));
}

// True for the value method. Any key is taken; one other than 1 and 2 gives the percentage
// method after a bell.
bool ValueMethodChosen(Console& con) {
  con.ClearScreen();
  WriteRuledTitle(
      con, {.row = 8, .column = 26, .title = "TO COMPUTE PORTFOLIO DURATION", .ruleColumn = 11, .ruleLength = 58});
  con.TabTo(11);
  con.PrintText("IF BASED ON VALUES OF EACH BOND ------------------ PRESS 1");
  con.TabTo(11);
  con.PrintText("IF BASED ON THE % OF EACH BOND IN THE PORTFOLIO -- PRESS 2");
  const Key key = con.WaitForKey();
  if (key != "1" && key != "2") con.Beep();
  return key == "1";
}

void ShowDataEntryHeading(Console& con) {
  con.ClearScreen();
  con.PrintText("");
  con.TabTo(24);
  con.PrintText("DATA ENTRY FOR PORTFOLIO DURATION");
  con.TabTo(6);
  con.PrintText(Rule(kSingleBox.horizontal, 70));
}

// Where the rows of the weight entry stand.
struct WeightColumns {
  int bond;
  int description;
  int prompt;
};

// One row per bond: its number and description, then the prompt for its weight.
void AskWeights(Session& s, BondWorkspace::PerBond<float>& weights, WeightColumns columns, std::string_view prompt) {
  Console& con = s.con;
  BondWorkspace& ws = s.mem().bonds;
  for (int k = 1; k <= ws.count; ++k) {
    const auto bond = static_cast<std::size_t>(k);
    con.TabTo(columns.bond);
    // Number, description and prompt share one row: the line is kept open until the answer has
    // been typed.
    con.PrintText("BOND " + PlainNumber(k), LineEnd::KeepOpen);
    con.TabTo(columns.description);
    con.PrintText(ws.descriptions[bond], LineEnd::KeepOpen);
    con.TabTo(columns.prompt);
    con.PromptedInput(prompt, false, weights[bond]);
  }
}

// Works in two passes, since the total must be complete before a share can be taken; a total of 0
// is a division by zero at the first share. The shares go into ws.percentages, over any
// percentages typed in an earlier pass. Values of 3000 and 1000 with durations of 4 and 8 years
// give shares of 75 and 25 percent and a portfolio duration of 3 + 2 = 5 years. The shares are
// rounded, so three equal values make 33.33 each, and the 0.01 left over counts for no bond.
void ComputeByValues(BondWorkspace& ws) {
  ws.totalValue = TotalValue(OfBonds(ws.values, ws.count));
  for (int k = 1; k <= ws.count; ++k) {
    const auto bond = static_cast<std::size_t>(k);
    ws.percentages[bond] = ValueShareInPercent(ws.values[bond], ws.totalValue);
  }
  ws.portfolioDuration = PortfolioDurationByShares(OfBonds(ws.percentages, ws.count), OfBonds(ws.durations, ws.count));
}

// Prints the shares that ComputeByValues left in the workspace, so that must have run first.
void ShowValueReport(Console& con, const BondWorkspace& ws) {
  con.ClearScreen();
  WriteRuledTitle(con,
                  {.row = 2, .column = 30, .title = "PORTFOLIO DURATION REPORT", .ruleColumn = 1, .ruleLength = 79});
  WriteColumnsAt(
      con, 4, {{1, "NO."}, {11, "THE BOND DESCRIPTION"}, {41, "AMOUNT"}, {53, "PORTFOLIO %"}, {66, "YEARS DURATION"}});
  const char line = kSingleBox.horizontal;
  WriteColumns(
      con, {{1, Rule(line, 3)}, {6, Rule(line, 30)}, {38, Rule(line, 12)}, {53, Rule(line, 11)}, {66, Rule(line, 14)}});
  for (int k = 1; k <= ws.count; ++k) {
    const auto bond = static_cast<std::size_t>(k);
    WriteColumns(con, {{1, PlainNumber(k)},
                       {6, ws.descriptions[bond]},
                       {37, FormatPicture(ws.values[bond], ws.pictureA)},
                       {50, FormatPicture(ws.percentages[bond], ws.pictureA)},
                       {64, FormatPicture(ws.durations[bond], ws.pictureA)}});
  }
}

// The percentages appear as typed and need not add up to 100; the remainder that the total counts
// at the last bond's duration is not shown in that bond's row.
void ShowPercentageReport(Console& con, const BondWorkspace& ws) {
  con.ClearScreen();
  WriteColumnsAt(con, 2, {{6, "NO."}, {17, "THE BOND DESCRIPTION"}, {46, "PORTFOLIO %"}, {60, "YEARS DURATION"}});
  WriteColumns(con, {{6, Rule('=', 3)}, {12, Rule('=', 30)}, {46, Rule('=', 11)}, {60, Rule('=', 14)}});
  for (int k = 1; k <= ws.count; ++k) {
    const auto bond = static_cast<std::size_t>(k);
    WriteColumns(con, {{6, PlainNumber(k)},
                       {12, ws.descriptions[bond]},
                       {48, FormatPicture(ws.percentages[bond], ws.pictureB)},
                       {65, PlainNumber(ws.durations[bond])}});
  }
}

// The screen is cleared after ENTER because the question that follows is written from row 10 down
// and needs an empty screen.
void ShowTotal(Console& con, const BondWorkspace& ws) {
  con.PrintText("");
  con.PrintText("");
  con.TabTo(6);
  WriteParts(con, {"TOTAL PORTFOLIO DURATION: ", PlainNumber(ws.portfolioDuration), " YEARS"});
  con.PrintText("");
  con.PrintText("");
  AwaitEnter(con, "     PRESS ENTER TO CONTINUE", true);
  con.ClearScreen();
}

// Any key other than 1 goes back to the menu, without the bell that ValueMethodChosen gives.
bool AnotherPortfolioWanted(Console& con) {
  WriteAt(con, 10, 11, "FOR ANOTHER PORTFOLIO DURATION W/DIFFERENT VALUES - PRESS 1");
  con.TabTo(11);
  con.PrintText("TO RETURN TO THE MENU ----------------------------- PRESS 2");
  const Key key = con.WaitForKey();
  con.ClearScreen();
  return key == "1";
}

}  // namespace

// Each pass takes one method, the weights, the report and the total, and repeats on request. The
// durations stored by BondEntry are only read, so the same bonds can be weighted again and again.
// The bond menu comes after BondEntry, which has raised the count by then, so there is at least
// one bond here; the percentage method depends on that, as it reads the last duration.
void PortfolioDuration(Session& s) {
  Console& con = s.con;
  BondWorkspace& ws = s.mem().bonds;
  do {
    const bool byValues = ValueMethodChosen(con);
    // The percentage method never sets the total value, so without this it would keep the total of
    // an earlier pass by values.
    ws.totalValue = 0;
    ws.portfolioDuration = 0;
    ShowDataEntryHeading(con);
    if (byValues) {
      AskWeights(s, ws.values, {9, 19, 50}, "ENTER THE VALUE ");
      ComputeByValues(ws);
      ShowValueReport(con, ws);
    } else {
      AskWeights(s, ws.percentages, {6, 16, 48}, " ENTER % OF PORTFOLIO ");
      ws.portfolioDuration =
          PortfolioDurationByPercentages(OfBonds(ws.percentages, ws.count), OfBonds(ws.durations, ws.count));
      ShowPercentageReport(con, ws);
    }
    ShowTotal(con, ws);
  } while (AnotherPortfolioWanted(con));
  JumpTo(BondMenuStep);
}

}  // namespace supl
