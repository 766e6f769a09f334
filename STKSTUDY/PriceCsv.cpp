/*
 * Turns the text of a price file into cells of ticker, date and price text, and a price text into
 * a number. ReadPriceTable cuts the content into numbered lines and tries the first line that is
 * neither blank nor a "#" line as a header. With a date column it fixes separator, layout and
 * column positions, by which ReadRows takes the lines after it; otherwise ReadDirectives goes
 * through all lines. A malformed file ends in RefuseAt, which throws, so no partial table comes
 * back. ReadPrice runs later and needs the table's loneComma to tell a thousands comma from a
 * decimal one.
 */
#include "STKSTUDY/PriceCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "console/base/FixedText.h"
#include "STKSTUDY/PriceDates.h"
#include "STKSTUDY/PriceDirectives.h"

namespace supl::stock {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The names of a column as compared: lower case, letters, digits and "/" only ("Adj. Close*" is
// "adjclose", "Close/Last" stays "close/last").
std::string ColumnKey(std::string_view name) {
  // Bytes outside these ranges are dropped, so blanks, points and accented letters never count in
  // a comparison.
  std::string key;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/') key += c;
  }
  return key;
}

// The order is a preference: FirstColumnOf takes "Date" over "Timestamp" wherever each stands.
// Entries must be in the form ColumnKey gives, or they never match.
constexpr std::array<std::string_view, 3> kDateColumns = {"date", "day", "timestamp"};
constexpr std::array<std::string_view, 2> kTickerColumns = {"symbol", "ticker"};
// The price of a stock's row, the first of these the header has.
constexpr std::array<std::string_view, 5> kCloseColumns = {"close", "close/last", "closelast", "price", "last"};
// Columns of a file of one stock besides its date and prices: none of them names a ticker.
constexpr std::array<std::string_view, 9> kStockColumns = {"open",   "high", "low",  "adjclose", "volume",
                                                           "change", "vwap", "time", "dividends"};

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& names) {
  return std::ranges::find(names, key) != names.end();
}

// The text is a view into the content passed to ReadPriceTable and lives no longer than it; the
// cells copy what they keep.
struct Line {
  std::string_view text;
  int number;
};

// Blank lines are kept, so a number is the line's place in the file. A closing line end adds no
// line: "a\nb\n" gives two.
std::vector<Line> Lines(std::string_view content) {
  std::vector<Line> lines;
  int number = 0;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view text = content.substr(0, end);
    // The last line may have no line end. Adding 1 to npos would wrap to 0 and the loop would take
    // the same text forever.
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({text, ++number});
  }
  return lines;
}

// Text has no zero bytes and no control characters but tabs and line ends.
void CheckText(std::string_view name, std::string_view content) {
  int line = 1;
  for (char c : content) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
    // characters below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') ++line;
    if (byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t' && byte != '\f') {
      RefuseAt(name, line, "not a text file");
    }
  }
}

bool IsSkipped(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// The separator the header uses most, outside quotes; a tab before ";" before "," on a tie.
char SeparatorOf(std::string_view header) {
  // max_element returns the first of equal counts, so the order of these entries is the tie rule:
  // "Date;Close, USD" counts one each and takes ";".
  std::array<std::pair<char, int>, 3> counts = {{{'\t', 0}, {';', 0}, {',', 0}}};
  bool quoted = false;
  for (char c : header) {
    // A doubled quote inside a quoted name flips this twice and leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    for (auto& [separator, count] : counts) count += c == separator ? 1 : 0;
  }
  const auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
  return most->second > 0 ? most->first : ',';
}

// The positions index the names and the fields of a row alike. ReadHeader returns no Header
// without a date; the ticker is set only for RowPerTicker; the price may be missing until
// ReadPriceTable has checked it.
struct Header {
  PriceLayout layout = PriceLayout::OneStock;
  char separator = ',';
  std::vector<std::string> names;
  std::optional<std::size_t> date, ticker, price;
};

// The key must already be in ColumnKey's form. Of two columns with the same key the leftmost wins.
std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& names, std::string_view key) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (ColumnKey(names[i]) == key) return i;
  }
  return std::nullopt;
}

// The keys are the outer loop, so their order beats that of the columns: "Date,Price,Close" gives
// column 2, Close.
template <std::size_t N>
std::optional<std::size_t> FirstColumnOf(const std::vector<std::string>& names,
                                         const std::array<std::string_view, N>& keys) {
  for (std::string_view key : keys) {
    if (const auto column = ColumnNamed(names, key)) return column;
  }
  return std::nullopt;
}

// A header names a date column; its other columns tell the layout.
std::optional<Header> ReadHeader(std::string_view line, const std::string& priceColumn) {
  Header header;
  header.separator = SeparatorOf(line);
  header.names = CsvFields(line, header.separator);
  // A separator closing every line, as some downloads write, names no column.
  while (!header.names.empty() && header.names.back().empty()) header.names.pop_back();
  header.date = FirstColumnOf(header.names, kDateColumns);
  // A ledger's first line ends here too, and the empty result sends ReadPriceTable to the
  // directives.
  if (!header.date || header.names.size() < 2) return std::nullopt;
  header.ticker = FirstColumnOf(header.names, kTickerColumns);
  // A column asked for by name has no fallback to Close: if it is not found, the price stays empty
  // and the file is refused.
  header.price = priceColumn.empty() ? FirstColumnOf(header.names, kCloseColumns)
                                     : ColumnNamed(header.names, ColumnKey(priceColumn));
  // One such name is enough: "Date,Open,Volume" is a file of one stock, "Date,AAPL,MSFT" has a
  // column per ticker.
  const bool stockColumns = std::ranges::any_of(header.names, [](const std::string& name) {
    const std::string key = ColumnKey(name);
    return IsOneOf(key, kStockColumns) || IsOneOf(key, kCloseColumns);
  });
  // The ticker is tested first because a header such as "Date,Symbol,Close" has stock columns as
  // well.
  if (header.ticker) {
    header.layout = PriceLayout::RowPerTicker;
  } else if (stockColumns || !priceColumn.empty()) {
    header.layout = PriceLayout::OneStock;
  } else {
    header.layout = PriceLayout::ColumnPerTicker;
  }
  return header;
}

// The least number of fields a row must have: the highest position used, plus one. With the date
// at 0 and the price at 4 that is 5, so a row may leave out a volume after them. With a column per
// ticker every named column needs its field, even an empty one. The price must be set for the
// other layouts.
std::size_t FieldsNeeded(const Header& header) {
  if (header.layout == PriceLayout::ColumnPerTicker) return header.names.size();
  return std::max({*header.date, *header.price, header.ticker.value_or(0)}) + 1;
}

// A row with a field beyond the header's columns does not stand as the header says: an unquoted
// thousands separator ("1,500.50") splits a price in two and moves every field after it. Empty
// fields closing the line are none.
bool HasFieldBeyond(const std::vector<std::string>& fields, std::size_t columns) {
  // The size is compared first, since an iterator past the end of the fields would be undefined.
  // Under "Date,Close,Volume" the row "2024-01-05,1,500.50,900" has four fields, and 900 is the
  // one beyond.
  return fields.size() > columns && std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(columns), fields.end(),
                                                [](const std::string& field) { return !field.empty(); });
}

// Appends to the table without interpreting dates or prices. Blank and "#" lines between rows are
// passed over as they are before the header.
void ReadRows(std::string_view name, const std::vector<Line>& lines, std::size_t from, const Header& header,
              PriceTable& table) {
  const std::size_t needed = FieldsNeeded(header);
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (IsSkipped(lines[i].text)) continue;
    std::vector<std::string> fields = CsvFields(lines[i].text, header.separator);
    if (fields.size() < needed) RefuseAt(name, lines[i].number, "a column is missing");
    if (HasFieldBeyond(fields, header.names.size())) RefuseAt(name, lines[i].number, "more fields than the header has");
    const int number = lines[i].number;
    const std::string& date = fields[*header.date];
    if (header.layout != PriceLayout::ColumnPerTicker) {
      // In these two layouts a row always gives one cell, even with an empty price, which
      // ReadPrice later finds to be none.
      const std::string ticker = header.ticker ? fields[*header.ticker] : std::string();
      table.cells.push_back({ticker, date, fields[*header.price], number});
      continue;
    }
    // One row gives a cell for each filled ticker column, all with the same date and line number.
    // The bound on the names keeps empty closing fields from indexing past them.
    for (std::size_t column = 0; column < fields.size() && column < header.names.size(); ++column) {
      // An empty cell: no price for that ticker that day.
      if (column == *header.date || fields[column].empty()) continue;
      table.cells.push_back({header.names[column], date, fields[column], number});
    }
  }
}

// Lines that are no price directive are passed over, but one that starts as a directive and lacks
// a part refuses the whole file.
PriceTable ReadDirectives(std::string_view name, const std::vector<Line>& lines) {
  PriceTable table;
  table.layout = PriceLayout::Directives;
  table.loneComma = LoneComma::ByItsDigits;
  for (const Line& line : lines) {
    if (!IsPriceDirective(line.text)) continue;
    std::optional<PriceCell> cell = ReadPriceDirective(line.text, line.number);
    if (!cell) RefuseAt(name, line.number, "a price directive needs a date, a commodity and a price");
    // Line numbers start at 1, so 0 means that no directive has been found yet.
    if (table.headerLine == 0) table.headerLine = line.number;
    table.cells.push_back(std::move(*cell));
  }
  return table;
}

// These characters go wherever they stand, so "$1 234.50" becomes "1234.50". The "+" must go
// because from_chars takes no leading plus sign.
std::string WithoutPriceDecorations(std::string_view text) {
  std::string number;
  for (char c : text) {
    if (c != '$' && c != ' ' && c != '"' && c != '+') number += c;
  }
  return number;
}

bool IsMark(char c) { return c == ',' || c == '.'; }

// The decimal mark of a price, '\0' where it has none; every other mark in it separates thousands.
// Empty where a lone comma is left open.
std::optional<char> DecimalMarkOf(std::string_view number, LoneComma loneComma) {
  // With both marks the later one is decimal: in "1.234,50" the comma at 5 comes after the point
  // at 1.
  const std::size_t lastComma = number.rfind(',');
  const std::size_t lastPoint = number.rfind('.');
  if (lastComma != std::string_view::npos && lastPoint != std::string_view::npos) {
    return lastComma > lastPoint ? ',' : '.';
  }
  if (lastComma == std::string_view::npos && lastPoint == std::string_view::npos) return '\0';
  const char mark = lastComma != std::string_view::npos ? ',' : '.';
  // A decimal mark is written once.
  if (std::ranges::count(number, mark) > 1) return '\0';
  if (mark == '.' || loneComma == LoneComma::Decimal) return mark;
  if (loneComma == LoneComma::Thousands) return '\0';
  const std::string_view after = number.substr(lastComma + 1);
  // Counts the digits right after the comma: "12,50" has two and reads as a decimal comma, "1,234"
  // has three and stays open.
  if (std::ranges::find_if_not(after, IsDigit) - after.begin() == 3) return std::nullopt;
  return ',';
}

// Exactly three digits, then the end or a mark.
bool StartsWithThousandsGroup(std::string_view rest) {
  return rest.size() >= 3 && std::all_of(rest.begin(), rest.begin() + 3, IsDigit) &&
         (rest.size() == 3 || IsMark(rest[3]));
}

// The number as from_chars reads it: without its thousands separators, its decimal mark a ".".
// Empty where a thousands separator does not stand between a digit and a group of three.
std::optional<std::string> PlainNumber(std::string_view number, char decimalMark) {
  // With '\0' as decimal mark no character equals it, so every mark must pass as a thousands
  // separator. "1.234,50" with "," becomes "1234.50"; "12,34" with '\0' is refused, as "34" is no
  // group of three.
  std::string plain;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    if (!IsMark(c)) {
      plain += c;
    } else if (c == decimalMark) {
      plain += '.';
    } else if (i > 0 && IsDigit(number[i - 1]) && StartsWithThousandsGroup(number.substr(i + 1))) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  return plain;
}

}  // namespace

void RefuseAt(std::string_view name, int line, std::string_view what) {
  throw RefusedInput(std::string(name) + ":" + std::to_string(line) + ": " + std::string(what));
}

std::vector<std::string> CsvFields(std::string_view line, char separator) {
  // A line always gives at least one field, an empty line one empty field. A quote left open runs
  // to the end of the line.
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  bool wasQuoted = false;
  // Only unquoted text is trimmed; blanks inside quotes belong to the field. The clear is needed
  // because a moved-from string has no promised content.
  const auto finish = [&] {
    if (!wasQuoted) field = std::string(Trimmed(field));
    fields.push_back(std::move(field));
    field.clear();
    wasQuoted = false;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        // Steps over the second quote of the pair, which would otherwise close the field.
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == separator) {
      finish();
    } else if (c == '"' && field.find_first_not_of(" \t") == std::string::npos) {
      field.clear();
      quoted = wasQuoted = true;
    } else if (!wasQuoted) {
      // Text between a closing quote and the next separator is dropped.
      field += c;
    }
  }
  // No separator follows the last field. A line that ends in one therefore gives an empty field at
  // its end.
  finish();
  return fields;
}

PriceTable ReadPriceTable(std::string_view name, std::string_view content, const std::string& priceColumn) {
  // Left in place, the mark would hide a "#" or a directive's "P" at the start of the file, and
  // keep a quote around the first name from opening a field.
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  CheckText(name, content);
  const std::vector<Line> lines = Lines(content);
  const auto first = std::ranges::find_if(lines, [](const Line& line) { return !IsSkipped(line.text); });
  // An empty file has its first line, empty.
  if (first == lines.end()) RefuseAt(name, std::max(static_cast<int>(lines.size()), 1), "no prices in the file");
  const std::optional<Header> header = ReadHeader(first->text, priceColumn);
  if (!header) {
    PriceTable table = ReadDirectives(name, lines);
    if (table.cells.empty()) RefuseAt(name, first->number, "no header with a Date column, and no price directives");
    return table;
  }
  // Past this check FieldsNeeded and ReadRows may dereference the price column.
  if (!header->price && header->layout != PriceLayout::ColumnPerTicker) {
    RefuseAt(name, first->number,
             priceColumn.empty() ? "no Close or Price column (name the price column with --column)"
                                 : "no column named " + priceColumn);
  }
  PriceTable table;
  table.layout = header->layout;
  // A file separated by tabs reads a lone comma as one separated by commas does: "1,234" is 1234.
  table.loneComma = header->separator == ';' ? LoneComma::Decimal : LoneComma::Thousands;
  table.headerLine = first->number;
  ReadRows(name, lines, static_cast<std::size_t>(first - lines.begin()) + 1, *header, table);
  return table;
}

std::optional<float> ReadPrice(std::string_view text, LoneComma loneComma) {
  const std::string written = WithoutPriceDecorations(text);
  const std::optional<char> decimalMark = DecimalMarkOf(written, loneComma);
  if (!decimalMark) return std::nullopt;
  const std::optional<std::string> number = PlainNumber(written, *decimalMark);
  if (!number || number->empty()) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
  // from_chars stops at the first character it can't use, so "185abc" or a second decimal point
  // leaves a rest and is no price.
  if (error != std::errc() || end != number->data() + number->size()) return std::nullopt;
  // from_chars also accepts "inf" and "nan", which must not pass as prices.
  if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

std::string CsvField(std::string_view text) {
  // The test for empty comes first, since front and back need a character. Outer blanks call for
  // quotes because CsvFields trims an unquoted field.
  const bool plain =
      !text.empty() && text.find_first_of(",\"") == std::string_view::npos && text.front() != ' ' && text.back() != ' ';
  if (plain) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string ShortestDigits(float value) {
  char digits[32];
  // to_chars writes no closing zero byte, so the length comes from the returned pointer. It
  // ignores the locale: the decimal mark is always a point.
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

}  // namespace supl::stock
