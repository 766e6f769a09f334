#pragma once
// The price directives of plain-text ledgers: "P 2024-01-05 AAPL 185.00 USD" and
// "P 2024/01/05 12:00:00 AAPL $185.00" (ledger, hledger), "2024-01-05 price AAPL 185.00 USD"
// (beancount). The commodity may stand in double quotes ("BRK.B").
#include <optional>
#include <string_view>

#include "STKSTUDY/PriceCsv.h"

namespace supl::stock {

// Whether the line, as it stands, is meant as a price directive (however well it is written).
bool IsPriceDirective(std::string_view line);

// The date, commodity and amount of a price directive; empty when the line lacks one of them.
std::optional<PriceCell> ReadPriceDirective(std::string_view line, int lineNumber);

}  // namespace supl::stock
