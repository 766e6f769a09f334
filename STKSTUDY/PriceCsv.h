#pragma once
// Price histories as files of prices come: CSV downloads in their three layouts (one stock per file
// with a date and a price column, one column per ticker, one row per ticker and date) and the price
// directives of plain-text ledgers. Reading a file gives its price cells as written; the dates and
// prices are interpreted afterwards, for the file as a whole.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace supl::stock {

// An input refused as a whole, with "FILE:LINE: what is wrong" for its message.
class RefusedInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "NAME:LINE: what".
[[noreturn]] void RefuseAt(std::string_view name, int line, std::string_view what);

enum class PriceLayout { OneStock, ColumnPerTicker, RowPerTicker, Directives };

// One price of the file as written: its ticker (empty in a file of one stock, which the file's name
// or --ticker names), its date and its price text, and the line it stands on (from 1).
struct PriceCell {
  std::string ticker;
  std::string date;
  std::string price;
  int line = 0;
};

// How a price with one "," and no "." reads. Where fields are separated by "," the comma stands in
// a quoted field as a thousands separator; where they are separated by ";" it is the decimal comma.
// A ledger's directive writes either: the comma is a decimal comma unless exactly three digits
// follow it, and then it is left open (no price rather than a guess).
enum class LoneComma { Thousands, Decimal, ByItsDigits };

struct PriceTable {
  PriceLayout layout = PriceLayout::OneStock;
  LoneComma loneComma = LoneComma::Thousands;
  int headerLine = 0;  // the line of the header, or of the first directive
  std::vector<PriceCell> cells;
};

// Reads a file's content. A UTF-8 byte-order mark, and blank lines and lines starting with "#"
// before the header, are skipped; the separator (",", ";" or a tab) is the one the header uses.
// The price column of a file of one stock is `priceColumn` when given (any case), else its Close
// ("Close/Last", "Close*", or Price). Throws RefusedInput for a file that is not text, has no
// header that names a date column and no price directives, a row without a needed field, or a row
// with more fields than the header has (empty fields after the last column are no fields).
PriceTable ReadPriceTable(std::string_view name, std::string_view content, const std::string& priceColumn);

// A price as files write it: quotes, "$" signs and blanks are ignored. Of a "," and a "." in one
// price the last is the decimal mark and the other separates thousands ("1,234.50" and "1.234,50"
// are 1234.5); a mark written more than once separates thousands; a lone "." is the decimal mark
// and a lone "," reads as `loneComma` says. A thousands separator stands after a digit and before
// a group of exactly three digits. Empty for what is no price: empty, "null", "-", zero, negative,
// not a number, or beyond the range of a single.
std::optional<float> ReadPrice(std::string_view text, LoneComma loneComma);

// The fields of one CSV line: separated by `separator`, each trimmed of blanks; a field in double
// quotes may hold the separator, and "" stands for one quote inside it.
std::vector<std::string> CsvFields(std::string_view line, char separator);

// A field for a CSV line: as it stands, or in double quotes (with its quotes doubled) when it holds
// a comma or a quote, is empty, or starts or ends with a blank.
std::string CsvField(std::string_view text);

// The shortest digits that read back as the same single.
std::string ShortestDigits(float value);

}  // namespace supl::stock
