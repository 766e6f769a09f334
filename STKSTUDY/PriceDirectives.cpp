#include "STKSTUDY/PriceDirectives.h"

#include <string>
#include <vector>

#include "console/base/FixedText.h"

namespace supl::stock {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Words separated by blanks; a word in double quotes may hold blanks and keeps its quotes.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t start = i;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      i = close == std::string_view::npos ? line.size() : close + 1;
    } else {
      while (i < line.size() && !IsBlank(line[i])) ++i;
    }
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string_view Unquoted(std::string_view word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

bool HasDigit(std::string_view word) {
  for (char c : word) {
    if (IsDigit(c)) return true;
  }
  return false;
}

bool IsLedgerDirective(const std::vector<std::string_view>& words) { return !words.empty() && words[0] == "P"; }

bool IsBeancountDirective(const std::vector<std::string_view>& words) {
  return words.size() >= 2 && !words[0].empty() && IsDigit(words[0][0]) && words[1] == "price";
}

// The amount of the words after the commodity: the first with a digit ("185.00", "$185.00"), its
// currency sign left for the price's reading to ignore.
std::optional<std::string_view> Amount(const std::vector<std::string_view>& words, std::size_t from) {
  for (std::size_t i = from; i < words.size(); ++i) {
    if (words[i].front() == ';') break;  // a comment closes the directive
    if (HasDigit(words[i])) return words[i];
  }
  return std::nullopt;
}

}  // namespace

bool IsPriceDirective(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  return IsLedgerDirective(words) || IsBeancountDirective(words);
}

std::optional<PriceCell> ReadPriceDirective(std::string_view line, int lineNumber) {
  const std::vector<std::string_view> words = Words(line);
  std::size_t date = 0;
  std::size_t commodity = 0;
  if (IsLedgerDirective(words)) {
    date = 1;
    commodity = 2;
    // A time of day may follow the date.
    if (commodity < words.size() && words[commodity].find(':') != std::string_view::npos) ++commodity;
  } else if (IsBeancountDirective(words)) {
    date = 0;
    commodity = 2;
  } else {
    return std::nullopt;
  }
  if (commodity >= words.size()) return std::nullopt;
  const std::optional<std::string_view> amount = Amount(words, commodity + 1);
  if (!amount) return std::nullopt;
  return PriceCell{std::string(Unquoted(words[commodity])), std::string(words[date]), std::string(*amount), lineNumber};
}

}  // namespace supl::stock
