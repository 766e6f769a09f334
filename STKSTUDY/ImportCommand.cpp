// suplprog import: price histories read from files into the stock timer's price files. Every file
// is read and checked, and every price file to be merged is read, before anything is written; then
// TKRLIST and each price file that changes are replaced in one step each, under the data
// directory's lock.
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "console/base/Errors.h"
#include "console/base/FixedText.h"
#include "STKSTUDY/CommandFiles.h"
#include "STKSTUDY/PriceCsv.h"
#include "STKSTUDY/PriceMerge.h"
#include "STKSTUDY/StockCommands.h"
#include "STKSTUDY/StockTimer.h"
#include "STKSTUDY/WeeklyCloses.h"

namespace supl::stock {

namespace {

constexpr std::string_view kStandardInput = "-";
constexpr std::string_view kTickerRule = "1 to 5 characters: letters in 1 to 3, a letter or * in 5";

// What the import files hold for one stock.
struct ImportedStock {
  std::vector<DatedPrice> prices;
  long skippedRows = 0;
};

// The stocks in the order the files first name them.
struct Imported {
  std::vector<std::string> order;
  std::map<std::string, ImportedStock> stocks;
  std::set<std::string> refusedTickers;  // of files of several stocks, named and left out

  ImportedStock& stock(const std::string& ticker) {
    if (!stocks.contains(ticker)) order.push_back(ticker);
    return stocks[ticker];
  }
};

std::string FileContent(CommandIo& io, const std::string& input) {
  if (input == kStandardInput) return io.readStandardInput();
  std::error_code error;
  if (std::filesystem::is_directory(input, error)) throw RefusedInput(input + ": is a directory");
  // Through the C library: a C++ stream would bring the whole C++ locale into the program, whose
  // pages then come in beside the code of every start.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(input.c_str(), "rb"), &std::fclose);
  if (!in) throw RefusedInput(input + ": cannot be read: " + std::strerror(errno));
  std::string content;
  char block[65536];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, in.get())) > 0;) content.append(block, got);
  if (std::ferror(in.get())) throw RefusedInput(input + ": cannot be read");
  return content;
}

std::string Renamed(const ImportOptions& options, const std::string& ticker) {
  for (const auto& [from, to] : options.renames) {
    if (UpperCased(from) == ticker) return UpperCased(to);
  }
  return ticker;
}

// The ticker of a file of one stock: --ticker, else the file's name without its extension. Either
// is held to the ticker check, since a price file and a TKRLIST record are made of it.
std::string OneStockTicker(const std::string& input, const ImportOptions& options) {
  const bool named = !options.ticker.empty();
  if (!named && input == kStandardInput)
    throw RefusedInput("-: standard input has no name to take the ticker from; use --ticker");
  const std::string ticker =
      named ? UpperCased(options.ticker) : Renamed(options, UpperCased(std::filesystem::path(input).stem().string()));
  if (!IsValidTicker(ticker)) {
    throw RefusedInput(input + ": " + (named ? "--ticker " : "") + "\"" + ticker +
                       "\" is not a ticker the stock timer takes (" + std::string(kTickerRule) + ")" +
                       (named ? "" : "; name it with --ticker or --map"));
  }
  return ticker;
}

// The order of the numbers before the year, for the file as a whole: --date-format, else what its
// dates show.
DayOrder FileDayOrder(const std::string& input, const PriceTable& table, const std::vector<DateReading>& dates,
                      const ImportOptions& options) {
  if (options.dayOrder) return *options.dayOrder;
  DayOrder order = DayOrder::Open;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const DayOrder shown = OrderOfDate(dates[i]);
    if (shown == DayOrder::Open || shown == order) continue;
    if (order != DayOrder::Open) {
      RefuseAt(input, table.cells[i].line,
               "\"" + table.cells[i].date +
                   "\" puts the day and the month the other way round from the dates "
                   "before it; say which comes first with --date-format DMY or MDY");
    }
    order = shown;
  }
  if (order != DayOrder::Open) return order;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    if (!DayOf(dates[i], DayOrder::Open) && DayOf(dates[i], DayOrder::MonthFirst)) {
      RefuseAt(input, table.cells[i].line,
               "the dates do not show whether the day or the month comes first (\"" + table.cells[i].date +
                   "\"); say which with --date-format DMY or MDY");
    }
  }
  return order;
}

CalendarDay DayOfCell(const std::string& input, const PriceCell& cell, const DateReading& date, DayOrder order) {
  const std::optional<CalendarDay> day = DayOf(date, order);
  if (!day) RefuseAt(input, cell.line, "\"" + cell.date + "\" is not a date");
  if (!StorableYear(*day)) {
    RefuseAt(input, cell.line, "\"" + cell.date + "\" lies outside 1969 to 2068, which a price file's MM/DD/YY holds");
  }
  return *day;
}

// The ticker a cell goes to; empty for a ticker the stock timer does not take (which is kept in
// `leftOut`, to be named).
std::string CellTicker(const PriceCell& cell, const std::string& oneStock, const ImportOptions& options,
                       std::set<std::string>& leftOut) {
  if (!oneStock.empty()) return oneStock;
  const std::string ticker = Renamed(options, UpperCased(cell.ticker));
  if (IsValidTicker(ticker)) return ticker;
  leftOut.insert(cell.ticker);
  return {};
}

std::string LeftOutText(const std::set<std::string>& leftOut) {
  std::string names;
  for (const std::string& name : leftOut) names += " \"" + name + "\"";
  return "left out, not tickers the stock timer takes (" + std::string(kTickerRule) + "):" + names +
         " (--map FROM=TO renames one)";
}

void ReadInput(CommandIo& io, const std::string& input, const ImportOptions& options, Imported& imported) {
  const PriceTable table = ReadPriceTable(input, FileContent(io, input), options.column);
  const bool oneStock = table.layout == PriceLayout::OneStock;
  if (!oneStock && !options.ticker.empty()) {
    throw RefusedInput(input + ": holds several stocks; --ticker names the stock of a file of one stock");
  }
  const std::string oneTicker = oneStock ? OneStockTicker(input, options) : std::string();
  std::vector<DateReading> dates;
  for (const PriceCell& cell : table.cells) dates.push_back(ReadDate(cell.date));
  const DayOrder order = FileDayOrder(input, table, dates, options);
  long usable = 0;
  std::set<std::string> leftOut;
  for (std::size_t i = 0; i < table.cells.size(); ++i) {
    const PriceCell& cell = table.cells[i];
    const CalendarDay day = DayOfCell(input, cell, dates[i], order);
    const std::string ticker = CellTicker(cell, oneTicker, options, leftOut);
    if (ticker.empty()) continue;
    ImportedStock& stock = imported.stock(ticker);
    if (const std::optional<float> price = ReadPrice(cell.price, table.loneComma)) {
      stock.prices.push_back({day, *price});
      ++usable;
    } else {
      ++stock.skippedRows;
    }
  }
  // A file whose every ticker is left out has rows with prices, but none to import.
  if (usable == 0) {
    RefuseAt(input, table.headerLine,
             leftOut.empty() ? "no row with a date and a price" : "no price to import; " + LeftOutText(leftOut));
  }
  imported.refusedTickers.insert(leftOut.begin(), leftOut.end());
}

// The file's weeks with their days; a file whose dates do not read as MM/DD/YY, or do not rise,
// cannot be merged with.
std::vector<DatedWeek> WeeksToMergeWith(StockDirectory& directory, const std::string& ticker) {
  std::vector<DatedWeek> weeks;
  const std::vector<PriceRecord> records = directory.weeksOf(ticker);
  for (std::size_t n = 1; n <= records.size(); ++n) {
    const PriceRecord& record = records[n - 1];
    const std::string where = (directory.path() / PriceFileName(ticker)).string() + " week " + std::to_string(n);
    const std::optional<CalendarDay> day = ReadStoredDate(record.date);
    if (!day) {
      throw RefusedInput(where + ": the date \"" + record.date +
                         "\" does not read as MM/DD/YY, so the import cannot be merged with the file (--replace "
                         "rewrites it from the import alone)");
    }
    if (!weeks.empty() && !(*day > weeks.back().day)) {
      throw RefusedInput(where + ": the date " + record.date +
                         " is not after the week before it, so the import cannot be merged with the file "
                         "(--replace rewrites it from the import alone)");
    }
    weeks.push_back({*day, record});
  }
  return weeks;
}

bool SameWeeks(const std::vector<PriceRecord>& stored, const std::vector<DatedWeek>& merged) {
  if (stored.size() != merged.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const PriceRecord& a = stored[i];
    const PriceRecord& b = merged[i].record;
    if (a.date != b.date || std::bit_cast<std::uint32_t>(a.price) != std::bit_cast<std::uint32_t>(b.price)) {
      return false;
    }
  }
  return true;
}

struct StockPlan {
  std::string ticker;
  MergedWeeks merged;
  long skippedRows = 0;
  bool changes = false;
};

std::string Summary(const StockPlan& plan) {
  const MergeCounts& c = plan.merged.counts;
  std::string line = plan.ticker + ": " + std::to_string(c.read) + " weeks read, " + std::to_string(c.added) +
                     " added, " + std::to_string(c.present) + " already present, " + std::to_string(c.completed) +
                     " completed, " + std::to_string(c.rolledOff) + " rolled off, " + std::to_string(plan.skippedRows) +
                     " rows skipped; ";
  const std::vector<DatedWeek>& weeks = plan.merged.weeks;
  if (weeks.empty()) return line + "the file holds no week\n";
  return line + "the file holds " + std::to_string(weeks.size()) + " weeks, " + IsoDateText(weeks.front().day) +
         " to " + IsoDateText(weeks.back().day) + ", " + std::to_string(GapWeeks(weeks)) + " gaps\n";
}

// TKRLIST with the new tickers, each in the first free slot, else appended; none when no ticker is
// new.
std::optional<std::vector<std::string>> ListWithNewTickers(StockDirectory& directory,
                                                           const std::vector<StockPlan>& plans) {
  std::vector<std::string> records = directory.tickerRecords();
  const std::vector<std::string> listed = directory.listedStocks();
  const std::set<std::string> known(listed.begin(), listed.end());
  bool added = false;
  for (const StockPlan& plan : plans) {
    if (known.contains(plan.ticker) || plan.merged.weeks.empty()) continue;
    const std::size_t slot = SlotForNewTicker(records);
    if (slot == records.size()) records.emplace_back();
    records[slot] = PaddedTicker(plan.ticker);
    added = true;
  }
  if (!added) return std::nullopt;
  return records;
}

// What the import makes of each stock's file as it is now.
std::vector<StockPlan> PlanStocks(StockDirectory& directory, Imported& imported, const ImportOptions& options) {
  std::vector<StockPlan> plans;
  for (const std::string& ticker : imported.order) {
    const ImportedStock& stock = imported.stocks[ticker];
    const std::vector<DatedPrice> closes = WeeklyCloses(stock.prices);
    // A stock whose every row was skipped brings nothing to replace its file with: it stays.
    const bool replace = options.replace && !closes.empty();
    const std::vector<DatedWeek> file = replace ? std::vector<DatedWeek>{} : WeeksToMergeWith(directory, ticker);
    StockPlan plan{ticker, MergeWeeks(file, closes, replace), stock.skippedRows, false};
    plan.changes = !SameWeeks(directory.weeksOf(ticker), plan.merged.weeks);
    plans.push_back(std::move(plan));
  }
  return plans;
}

StockFilesChange ChangeOf(StockDirectory& directory, const std::vector<StockPlan>& plans) {
  StockFilesChange change;
  change.tickerList = ListWithNewTickers(directory, plans);
  for (const StockPlan& plan : plans) {
    if (!plan.changes) continue;
    std::vector<PriceRecord> weeks;
    for (const DatedWeek& week : plan.merged.weeks) weeks.push_back(week.record);
    change.priceFiles.emplace_back(plan.ticker, std::move(weeks));
  }
  return change;
}

int Import(CommandIo& io, const ImportOptions& options) {
  Imported imported;
  for (const std::string& input : options.inputs) ReadInput(io, input, options, imported);
  if (!imported.refusedTickers.empty()) io.tell(LeftOutText(imported.refusedTickers));

  std::vector<StockPlan> plans;
  if (options.dryRun) {
    StockDirectory directory(io.root);
    plans = PlanStocks(directory, imported, options);
  } else {
    PrepareDataRoot(io.root);
    StockDirectory directory(io.root);
    try {
      // The merge is made of the files as they are under the lock, and written under it.
      ChangeStockFiles(directory.files(), [&] {
        plans = PlanStocks(directory, imported, options);
        return ChangeOf(directory, plans);
      });
    } catch (const BasicError& error) {
      if (error.code() != kErrPermissionDenied) throw;
      io.tell("another program is changing the stock files in " + io.root.string() + "; nothing was imported");
      return kCommandRefused;
    }
  }
  for (const StockPlan& plan : plans) io.out += Summary(plan);
  if (options.dryRun) io.tell("a dry run: nothing was written");
  return kCommandDone;
}

}  // namespace

int ImportCommand(CommandIo& io, const ImportOptions& options) {
  try {
    return Import(io, options);
  } catch (const RefusedInput& refusal) {
    io.tell(std::string(refusal.what()) + "; nothing was imported");
    return kCommandRefused;
  }
}

}  // namespace supl::stock
