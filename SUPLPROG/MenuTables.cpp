#include "SUPLPROG/MenuTables.h"

#include <initializer_list>

#include "console/terminal/Palette.h"

namespace supl {

namespace {

constexpr std::size_t kTextWidth = 60;

struct ItemRow {
  const char* text;  // empty for a separator row
  char key;
  std::int16_t keyColumn;
};

struct BoxRow {
  const char* title;
  std::int16_t topRow, leftColumn, rightColumn;
  ScreenStyle normal, highlight;
};

// The box and item colours, and the light bar's.
constexpr ScreenStyle kGreyMenu{color::kBlack, color::kLightGrey};
constexpr ScreenStyle kWhiteMenu{color::kBlack, color::kWhite};
constexpr ScreenStyle kYellowLightBar{color::kYellow, color::kBlue};

constexpr ItemRow kSeparator{"", ' ', 0};

Menu MakeMenu(const BoxRow& box, std::initializer_list<ItemRow> rows) {
  Menu menu;
  menu.def.Title = FixedWidthText(box.title, kTextWidth);
  menu.def.ItemCount = static_cast<std::int16_t>(rows.size());
  menu.def.TopRow = box.topRow;
  menu.def.LeftColumn = box.leftColumn;
  menu.def.RightColumn = box.rightColumn;
  menu.def.NormalForeground = static_cast<std::int16_t>(box.normal.foreground);
  menu.def.NormalBackground = static_cast<std::int16_t>(box.normal.background);
  menu.def.HighlightForeground = static_cast<std::int16_t>(box.highlight.foreground);
  menu.def.HighlightBackground = static_cast<std::int16_t>(box.highlight.background);
  for (const ItemRow& row : rows) {
    menu.items.push_back(MenuItem{FixedWidthText(row.text, kTextWidth), std::string(1, row.key), row.keyColumn});
  }
  return menu;
}

}  // namespace

std::string FixedWidthText(const std::string& text, std::size_t width) {
  std::string fixed = text.substr(0, width);
  fixed.resize(width, ' ');
  return fixed;
}

std::string WithoutTrailingBlanks(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string{} : text.substr(0, end + 1);
}

MenuTables BuildMenuTables() {
  MenuTables t;
  t.bond = MakeMenu({"BOND DURATION/SENSITIVITY MENU", 8, 17, 62, kWhiteMenu, {color::kWhite, color::kBlue}},
                    {
                        {"FOR MORE BOND DURATION --------- PRESS 1", '1', 40},
                        {"FOR PORTFOLIO DURATION --------- PRESS 2", '2', 40},
                        {"FOR INTEREST RATE SENSITIVITY -- PRESS 3", '3', 40},
                        {"FOR SUPPLEMENTAL PROGRAM MENU -- PRESS M", 'M', 40},
                    });
  t.interest = MakeMenu({"INTEREST RATE PROGRAM", 7, 10, 71, kGreyMenu, kYellowLightBar},
                        {
                            {"FOR LOAN AMORTIZATION PROGRAM ------------------ PRESS 1", '1', 56},
                            {"TO COMPOUND A SINGLE VALUE FOR 'N' PERIODS  ---- PRESS 2", '2', 56},
                            {"TO DISCOUNT A SINGLE VALUE FOR 'N' PERIODS ----- PRESS 3", '3', 56},
                            {"TO DISCOUNT A SERIES OF VALUES FOR 'N' PERIODS - PRESS 4", '4', 56},
                            {"FOR UNIFORM WITHDRAWALS TO DEPLETE AN ACCOUNT -- PRESS 5", '5', 56},
                            {"INTEREST RATE TO COMPOUND TO A GIVEN AMOUNT ---- PRESS 6", '6', 56},
                            {"COMPOUNDED AMOUNT WITH ANNUAL PRINCIPAL ADDERS - PRESS 7", '7', 56},
                            kSeparator,
                            {"TO RETURN TO THE SUPPLEMENTARY PROGRAMS MENU --- PRESS M", 'M', 56},
                        });
  t.presentation = MakeMenu({"SELECT PRESENTATION", 7, 14, 66, kGreyMenu, kYellowLightBar},
                            {
                                {"TO SCREEN THE AMORTIZATION TABLE ------ PRESS 1", '1', 47},
                                {"TO HARD PRINT THE AMORTIZATION TABLE -- PRESS 2", '2', 47},
                                {"TO RETURN TO THE INTEREST RATE MENU --- PRESS M", 'M', 47},
                            });
  t.supplemental = MakeMenu({"KALVENDORMATICS SUPPLEMENTAL PROGRAMS", 5, 19, 64, kGreyMenu, kYellowLightBar},
                            {
                                {"FOR INTEREST RATE PROGRAMS ----- PRESS 1", '1', 40},
                                {"FOR BOND DURATION CALCULATION -- PRESS 2", '2', 40},
                                {"FOR STOCK RUNNING AVERAGES ----- PRESS 3", '3', 40},
                                kSeparator,
                                {"KALVENDORMATICS MAIN PROGRAM --- PRESS M", 'M', 40},
                                {"EXIT (RETURN TO SYSTEM) -------- PRESS S", 'S', 40},
                            });
  t.stockTimer = MakeMenu({"STOCK TIMER MENU", 4, 11, 69, kGreyMenu, {color::kWhite, color::kCyan}},
                          {
                              {"TO CREATE OR ADD TO LIST OF STOCK TICKERS --- PRESS 0", '0', 53},
                              kSeparator,
                              {"TO ADD WEEKLY PRICES TO STOCK PRICE FILES --- PRESS 1", '1', 53},
                              {"TO CORRECT OR DELETE A STOCK PRICE RECORD --- PRESS 2", '2', 53},
                              {"TO ADJUST STOCK FOR SPLITS OR GAIN PAYOUT --- PRESS 3", '3', 53},
                              kSeparator,
                              {"TO VIEW A STOCK PRICE FILE AND THE AVERAGE -- PRESS 4", '4', 53},
                              {"TO HARD PRINT SUMMARY LISTING OF STOCKS ----- PRESS 5", '5', 53},
                              {"TO GRAPHICALLY VIEW THE STOCK PERFORMANCE --- PRESS 6", '6', 53},
                              kSeparator,
                              {"TO ERASE A STOCK PRICE FILE ----------------- PRESS 7", '7', 53},
                              {"TO SCREEN THE LIST OF STOCKS ---------------- PRESS 8", '8', 53},
                              {"TO RETURN TO THE SUPPLEMENTAL PROGRAMS MENU - PRESS M", 'M', 53},
                          });
  t.entryMethod = MakeMenu({"STOCK TIMER DATA ENTRY METHOD", 6, 12, 68, kWhiteMenu, {color::kWhite, color::kRed}},
                           {
                               {"TO ENTER ONE WEEK ONLY OF SEVERAL STOCKS -- PRESS 1", '1', 51},
                               {"TO ENTER MANY WEEKS OF ONE STOCK ---------- PRESS 2", '2', 51},
                               kSeparator,
                               {"TO RETURN TO THE STOCK TIMER MENU --------- PRESS M", 'M', 51},
                           });
  return t;
}

}  // namespace supl
