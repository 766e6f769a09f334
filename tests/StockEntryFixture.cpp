#include "tests/StockEntryFixture.h"

#include "console/Cp437.h"
#include "STKSTUDY/DataEntry.h"
#include "STKSTUDY/StockTimer.h"
#include "STKSTUDY/WeeklyEntry.h"

namespace supl::testing {

StockEntrySession::StockEntrySession() {
  session.restartTargets.stockTimer = StockTimer;
  session.restartTargets.weeklyEntry = WeeklyEntry;
  session.restartTargets.dataEntry = DataEntry;
}

void StockEntrySession::tickerList(std::initializer_list<std::string> tickers) const {
  std::string bytes;
  for (const std::string& ticker : tickers) bytes += stock::PaddedTicker(ticker);
  writeFile(mkt1("TKRLIST"), bytes);
}

std::string StockEntrySession::rowDuringLastWait(int r) const {
  std::string bytes = terminal.screensAtWaits.back().rowText(r);
  bytes.erase(bytes.find_last_not_of(' ') + 1);
  return Cp437ToUtf8(bytes);
}

}  // namespace supl::testing
