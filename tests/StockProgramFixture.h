#pragma once
// A scripted session at the stock timer menu with price files of chosen prices: for the
// adjustment, the view, the erasure and the summary report.
#include <initializer_list>
#include <string>
#include <vector>

#include "console/files/RecordFile.h"
#include "tests/InterestFixture.h"  // Spaces, PrinterLine
#include "tests/StockEntryFixture.h"

namespace supl::testing {

// The weeks of a price file with these prices, dated as WeekDate(1), WeekDate(2), ...
inline std::string PricesBytes(const std::vector<float>& prices) {
  std::string bytes;
  for (std::size_t i = 0; i < prices.size(); ++i) bytes += WeekBytes(WeekDate(static_cast<int>(i) + 1), prices[i]);
  return bytes;
}

// n weeks of the same price.
inline std::vector<float> SamePrice(std::size_t n, float price) { return std::vector<float>(n, price); }

class StockProgramSession : public StockEntrySession {
 protected:
  // From the home screen into the stock timer and its menu choice.
  void choose(char stockTimerChoice) { type(std::string("3") + stockTimerChoice); }

  // The prices of a price file as stored.
  std::vector<float> prices(const std::string& ticker) const {
    const std::string bytes = priceFile(ticker);
    std::vector<float> stored;
    for (std::size_t at = 0; at + stock::kPriceRecordLength <= bytes.size(); at += stock::kPriceRecordLength) {
      stored.push_back(DecodeSingle(bytes.substr(at + stock::kDateWidth, 4)));
    }
    return stored;
  }

  // The settings record of the product with this printer selection.
  void printerSelection(std::int16_t selection) const {
    std::string record = "1  " + EncodeInt16(selection);
    record.resize(RecordFiles::kDefaultRecordLength, ' ');
    writeFile("QUILM/SETIT", record);
  }

  bool atHomeScreen() const { return text(6, 23, 37) == "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"; }
};

}  // namespace supl::testing
