#include "STKSTUDY/SplitAdjustment.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/numbers/Arithmetic.h"
#include "console/numbers/NumberParse.h"
#include "console/terminal/ScreenForm.h"
#include "STKSTUDY/StockFiles.h"
#include "STKSTUDY/StockNotices.h"
#include "STKSTUDY/StockTimer.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

using stock::PriceRecord;

// Every price times old / new shares, as singles and unrounded.
std::vector<PriceRecord> SplitPrices(std::vector<PriceRecord> weeks, float newShares, float oldShares) {
  const float factor = Store(Divide(oldShares, newShares));
  for (PriceRecord& week : weeks) week.price = Store(static_cast<long double>(week.price) * factor);
  return weeks;
}

// Every price less the distribution, but the newest, which the fund has already adjusted.
std::vector<PriceRecord> DistributedPrices(std::vector<PriceRecord> weeks, float distribution) {
  for (std::size_t i = 0; i + 1 < weeks.size(); ++i) {
    weeks[i].price = Store(static_cast<long double>(weeks[i].price) - distribution);
  }
  return weeks;
}

constexpr int kDistributionBoxInside = 59;
constexpr ScreenStyle kDistributionBoxStyle{Color::Black, Color::White};

const Field kNewSharesField{18, 40, 3, 41};
const Field kOldSharesField{22, 40, 3, 41};
const Field kPriceAtDistributionField{15, 37, 7, 37};
const Field kDistributionField{19, 37, 7, 37};

bool StartsWithSlash(std::string_view typed) { return !typed.empty() && typed.front() == '/'; }

bool StartsWithDigitOrPoint(std::string_view typed) {
  return !typed.empty() && (typed.front() == '.' || (typed.front() >= '0' && typed.front() <= '9'));
}

// The number read from the longest leading part of the text that forms one (a "/" reads as 0).
float TypedAmount(std::string_view typed) { return Store(LeadingNumberValue(typed)); }

void RefuseEntryAtRow10(Console& con) {
  con.ClearScreen();
  con.Beep();
  AwaitEnterAt(con, 10, 25, "ENTRY ERROR - PRESS ENTER", true);
}

// The refusal of a distribution entry, on the line below the input.
void RefuseEntryBelow(Console& con) {
  con.Beep();
  AwaitEnter(con, "ENTRY ERROR - PRESS ENTER", true);
}

bool AsksForASplit(Console& con) {
  for (;;) {
    con.ClearScreen();
    WriteTexts(con, {{10, 12, "TO ADJUST A STOCK FOR A SPLIT --------------- PRESS 1"},
                     {11, 12, "TO ADJUST A MUTUAL FUND FOR A DISTRIBUTION -- PRESS 2"}});
    const Key key = con.WaitForKey();
    if (key == "1") return true;
    if (key == "2") return false;
    con.ClearScreen();
    con.Beep();
  }
}

struct ShareCounts {
  float newShares = 0;
  float oldShares = 0;
};

// Asked until both counts are numbers other than 0: a 0 would fail the division or wipe out every
// price of the history.
ShareCounts AskExchangeRatio(Console& con) {
  for (;;) {
    con.ClearScreen();
    WriteTexts(con, {{10, 25, "ESTABLISHING THE EXCHANGE RATIO"},
                     {11, 22, "EXAMPLE - 2 NEW SHARES FOR 1 OLD SHARE"},
                     {16, 24, "HOW MANY NEW SHARES WILL BE ISSUED"}});
    std::string newText;
    std::string oldText;
    AskInField(con, kNewSharesField, newText);
    WriteAt(con, 20, 24, "IN EXHANGE FOR HOW MANY OLD SHARES", kFieldStyle);
    AskInField(con, kOldSharesField, oldText);
    const bool newFits = StartsWithDigitOrPoint(newText) || StartsWithSlash(newText);
    const bool oldFits = StartsWithDigitOrPoint(oldText) || StartsWithSlash(oldText);
    if (!newFits || !oldFits) {
      RefuseEntryAtRow10(con);
      continue;
    }
    if (StartsWithSlash(newText) || StartsWithSlash(oldText)) {
      con.Beep();
      continue;
    }
    const ShareCounts counts{TypedAmount(newText), TypedAmount(oldText)};
    if (counts.newShares == 0 || counts.oldShares == 0) {
      RefuseEntryAtRow10(con);
      continue;
    }
    return counts;
  }
}

void DrawDistributionNotice(Console& con) {
  con.ClearScreen();
  const std::string side = std::string(1, kDoubleBox.vertical);
  WriteAt(con, 7, 11, BoxTop(kDoubleBox, kDistributionBoxInside), kDistributionBoxStyle);
  WriteAt(con, 8, 11, side + "  File should contain the price for week of distribution.  " + side);
  WriteAt(con, 9, 11, side + "      The mutual fund has already adjusted this price.     " + side);
  WriteAt(con, 10, 11, side + " The computer will adjust all prices except the last price." + side);
  WriteAt(con, 11, 11, BoxBottom(kDoubleBox, kDistributionBoxInside));
}

// The price at distribution is asked and checked but takes no part in the adjustment.
void AskPriceAtDistribution(Console& con) {
  for (;;) {
    DrawDistributionNotice(con);
    WriteAt(con, 13, 13, " WHAT WAS THE MUTUAL FUND PRICE AT TIME OF DISTRIBUTION? ", kFieldStyle);
    std::string typed;
    AskInField(con, kPriceAtDistributionField, typed, kFieldStyle);
    if (StartsWithSlash(typed) || StartsWithDigitOrPoint(typed)) return;
    RefuseEntryBelow(con);
  }
}

float AskDistributionPerShare(Console& con) {
  for (;;) {
    WriteAt(con, 17, 22, " WHAT WAS THE DISTRIBUTION PER SHARE? ", kFieldStyle);
    std::string typed;
    AskInField(con, kDistributionField, typed, kFieldStyle);
    if (StartsWithSlash(typed)) return 0;
    UseStyleWithBorder(con, kProgramScreen);
    if (StartsWithDigitOrPoint(typed)) return TypedAmount(typed);
    RefuseEntryBelow(con);
  }
}

}  // namespace

void SplitAdjustment(Session& s) {
  Console& con = s.con;
  const std::string ticker = AskTicker(s, {{10, 15, "ADJUST WHAT STOCK OR MUTUAL FUND (The ticker)"}});
  const bool split = AsksForASplit(con);
  ShareCounts counts;
  float distribution = 0;
  if (split) {
    counts = AskExchangeRatio(con);
  } else {
    AskPriceAtDistribution(con);
    distribution = AskDistributionPerShare(con);
  }

  // The weeks as they are when the change is made, all adjusted before the file is replaced in one
  // step: a price that cannot be adjusted, or an interruption, leaves the whole file as it was.
  const bool adjusted = stock::AdjustWeeks(s.files, ticker, [&](std::vector<PriceRecord> weeks) {
    return split ? SplitPrices(std::move(weeks), counts.newShares, counts.oldShares)
                 : DistributedPrices(std::move(weeks), distribution);
  });
  if (!adjusted) NoDataToStockTimerMenu(s);

  s.files.CloseAll();
  con.ClearScreen();
  AwaitEnterAt(con, 10, 20, "THE FILE HAS BEEN CHANGED - PRESS ENTER", false);
}

}  // namespace supl
