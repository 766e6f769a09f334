/*
 * Turns a command line such as "export --format csv ABC" into a call of the stock timer's
 * commands. One static table describes each command: its texts, options, kind of operands and
 * handler. The option reader, the help output, the command list and the shell's completion table
 * work from that table. A run finds the command, splits the remaining arguments into options and
 * operands, sets io.root and calls the handler, which checks its own operands, fills an options
 * struct and passes it on. Callers must first ask NamesSubcommand, because RunSubcommand relies on
 * the name being found.
 */
#include "SUPLPROG/Commands.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "console/base/Errors.h"
#include "console/files/DataRoot.h"
#include "console/numbers/NumberParse.h"
#include "STKSTUDY/StockCommands.h"

namespace supl {

namespace {

// What an option's value is; the shell's completion offers file names, directories or tickers by it.
enum class Value { None, Text, File, Directory, Ticker, OneOf };

// One option a command accepts. Both the reader and the completion table use it, so an entry
// changed here changes what is parsed and what the shell offers.
struct OptionSpec {
  std::string_view name;
  Value value = Value::None;
  // The values the completion offers; of Value::OneOf the only ones the option takes.
  std::vector<std::string_view> offered = {};
};

// What a command's operands are, for the completion: FirstTicker is a ticker and then others.
enum class Operands { None, Files, Tickers, FirstTicker, CommandName };

// A command line after its command's name: the options in the order given, and the rest.
struct CommandLine {
  // Repeated options stay as separate entries, which is what lets --map be given several times. An
  // option without a value is stored with an empty string.
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> operands;
  bool help = false;
  // When this is not empty, reading stopped early and the other fields cover just part of the
  // line, so RunSubcommand tests it before anything else.
  std::string error;

  // This is the way to test an option such as --replace, because value() gives the same empty
  // string whether or not it was given.
  bool has(std::string_view name) const {
    return std::ranges::any_of(options, [name](const auto& option) { return option.first == name; });
  }
  // The last value given for the option; empty when it was not given.
  std::string value(std::string_view name) const {
    std::string found;
    for (const auto& [option, given] : options) {
      if (option == name) found = given;
    }
    return found;
  }
};

// One row of the command table. The string views must refer to text that outlives the table, as
// the string literals there do.
struct Command {
  std::string_view name;
  std::string_view summary;
  // The text leaves out the word "usage: ", which the code that prints it puts in front.
  // UsageError prints the part up to the first newline, so the syntax has to come first.
  std::string_view help;  // the usage line first
  std::vector<OptionSpec> options;
  // Used for the completion table alone. The reader does not enforce it, so a handler that limits
  // its operands checks them itself.
  Operands operands;
  int (*run)(const CommandLine& line, CommandIo& io, const Command& command);
};

// Kept apart from the table's option lists: OptionNamed tests for it first and CompletionTable
// appends it to each line.
const OptionSpec kRootOption{"--root", Value::Directory};

// The command's option of that name; every command takes --root.
const OptionSpec* OptionNamed(const std::vector<OptionSpec>& specs, std::string_view name) {
  if (name == kRootOption.name) return &kRootOption;
  const auto spec = std::ranges::find(specs, name, &OptionSpec::name);
  // The pointer refers into the caller's vector and is valid as long as that vector is unchanged.
  // Null means the command has no such option.
  return spec == specs.end() ? nullptr : &*spec;
}

// The values the option offers, the last after its own separator: "text, csv or json".
std::string OfferedValues(const OptionSpec& spec, std::string_view separator, std::string_view lastSeparator) {
  std::string text;
  for (std::size_t i = 0; i < spec.offered.size(); ++i) {
    // The last separator goes before the final value, so csv and ledger with ", " and " or " give
    // "csv or ledger". A single value gets no separator.
    if (i > 0) text += i + 1 == spec.offered.size() ? lastSeparator : separator;
    text += spec.offered[i];
  }
  return text;
}

// Reads left to right and stops at the first mistake, leaving its text in error. Options and
// operands may be mixed in any order: "IBM 52 --png a.png" and "--png a.png IBM 52" give the same
// result.
CommandLine ReadCommandLine(std::span<const std::string> args, const std::vector<OptionSpec>& specs) {
  CommandLine line;
  bool operandsOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is an operand because import takes it as standard input. Anything else with a
    // leading dash counts as an option until "--" has been seen, so a file named -x must follow
    // "--".
    if (operandsOnly || arg == "-" || !arg.starts_with("-")) {
      line.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      // Reading goes on after --help, so a mistake later in the line is still found, and
      // RunSubcommand reports it instead of showing the help.
      line.help = true;
      continue;
    }
    // Cuts at the first "=", so "--map=OLD=NEW" has the name --map and the value OLD=NEW. Without
    // "=", find gives npos and the whole argument is the name.
    const std::string name = arg.substr(0, arg.find('='));
    const OptionSpec* spec = OptionNamed(specs, name);
    if (spec == nullptr) {
      line.error = "unknown option " + name;
      return line;
    }
    const bool inline_ = name.size() < arg.size();
    if (spec->value == Value::None) {
      if (inline_) line.error = name + " takes no value";
      line.options.emplace_back(name, "");
      if (inline_) return line;
      continue;
    }
    if (!inline_ && i + 1 >= args.size()) {
      line.error = name + " needs a value";
      return line;
    }
    // The separate form takes the next argument as it stands, even one that begins with a dash,
    // and ++i keeps it from being read again as an option or operand.
    std::string value = inline_ ? arg.substr(name.size() + 1) : args[++i];
    // Refusing an empty value here means that an empty result of value() for such an option can be
    // taken as "not given".
    if (value.empty()) {
      line.error = name + " needs a value";
      return line;
    }
    // The match is exact, including case. An option of another kind that offers values, such as
    // --date-format, passes here unchecked and is judged by its handler.
    if (spec->value == Value::OneOf && std::ranges::find(spec->offered, value) == spec->offered.end()) {
      line.error = name + " takes " + OfferedValues(*spec, ", ", " or ");
      return line;
    }
    line.options.emplace_back(name, std::move(value));
  }
  return line;
}

// A number as the program reads a typed number.
std::optional<float> NumberOperand(const std::string& text) {
  const ParseResult<float> parsed = ParseSingleEntry(text);
  // Empty text is refused here whatever the parser makes of it, so a missing option, which reads
  // as an empty string, yields no number.
  if (text.empty() || parsed.status != ParseStatus::Accepted) return std::nullopt;
  return parsed.value;
}

// Returns the usage status so that a handler can report and leave in one statement. If the help
// has no newline, find gives npos and the whole text is shown.
int UsageError(CommandIo& io, const Command& command, const std::string& problem) {
  io.tell(std::string(command.name) + ": " + problem);
  io.err += "usage: " + std::string(command.help.substr(0, command.help.find('\n'))) + "\n";
  io.err += "(suplprog help " + std::string(command.name) + " explains it)\n";
  return kCommandUsage;
}

int RunImport(const CommandLine& line, CommandIo& io, const Command& command) {
  stock::ImportOptions options;
  options.ticker = line.value("--ticker");
  options.column = line.value("--column");
  options.replace = line.has("--replace");
  options.dryRun = line.has("--dry-run");
  options.inputs = line.operands;
  // Walks the options directly, since value() would give just the last --map.
  for (const auto& [name, value] : line.options) {
    if (name != "--map") continue;
    const std::size_t equals = value.find('=');
    // Both sides must be non-empty: "=NEW", "OLD" and "OLD=" are refused. The first "=" splits, so
    // "A=B=C" renames A to B=C.
    if (equals == 0 || equals == std::string::npos || equals + 1 == value.size()) {
      return UsageError(io, command, "--map takes FROM=TO");
    }
    options.renames.emplace_back(value.substr(0, equals), value.substr(equals + 1));
  }
  if (line.has("--date-format")) {
    // The day order stays unset when the option is absent. An unset result after a lookup
    // therefore means the name was not recognised.
    options.dayOrder = stock::DayOrderNamed(line.value("--date-format"));
    if (!options.dayOrder) return UsageError(io, command, "--date-format takes DMY or MDY (or DD/MM/YYYY, MM/DD/YYYY)");
  }
  if (options.inputs.empty()) return UsageError(io, command, "no file to import (- is standard input)");
  return stock::ImportCommand(io, options);
}

int RunExport(const CommandLine& line, CommandIo& io, const Command&) {
  stock::ExportOptions options;
  // The reader has already limited the value to csv or ledger, so anything but ledger, including
  // no option, keeps the default of ExportOptions.
  if (line.value("--format") == "ledger") options.format = stock::ExportFormat::Ledger;
  // Assigned only when given, so that an absent option does not overwrite the default with an
  // empty string.
  if (line.has("--currency")) options.currency = line.value("--currency");
  options.tickers = line.operands;
  return stock::ExportCommand(io, options);
}

int RunTickers(const CommandLine& line, CommandIo& io, const Command& command) {
  if (!line.operands.empty()) return UsageError(io, command, "takes no operands");
  return stock::TickersCommand(io);
}

int RunReport(const CommandLine& line, CommandIo& io, const Command& command) {
  stock::ReportOptions options;
  if (!line.operands.empty()) return UsageError(io, command, "takes no operands");
  const std::optional<float> weeks = NumberOperand(line.value("--weeks"));
  // Also catches a missing --weeks, which gives no number. Written as !(x >= 1) rather than x < 1
  // so that a NaN, for which both comparisons are false, is refused too.
  if (!weeks || !(*weeks >= 1)) return UsageError(io, command, "--weeks takes a number of weeks, 1 or more");
  options.weeks = *weeks;
  const std::string format = line.value("--format");
  if (format == "csv") options.format = stock::ReportFormat::Csv;
  if (format == "json") options.format = stock::ReportFormat::Json;
  return stock::ReportCommand(io, options);
}

int RunChart(const CommandLine& line, CommandIo& io, const Command& command) {
  if (line.operands.size() != 2) return UsageError(io, command, "takes a ticker and a number of weeks");
  stock::ChartOptions options;
  options.ticker = line.operands[0];
  const std::optional<float> weeks = NumberOperand(line.operands[1]);
  // Checks just that the operand reads as a number; its range is not tested here.
  if (!weeks) return UsageError(io, command, "the number of weeks is not a number: " + line.operands[1]);
  options.weeks = *weeks;
  options.png = line.value("--png");
  if (options.png.empty()) return UsageError(io, command, "--png PATH names the picture to write");
  return stock::ChartCommand(io, options);
}

// Declared ahead because the table holds a pointer to RunHelp, and RunHelp searches the table.
const std::vector<Command>& Commands();

int RunHelp(const CommandLine& line, CommandIo& io, const Command& command) {
  if (line.operands.empty()) {
    io.out += SubcommandList();
    return kCommandDone;
  }
  const auto& all = Commands();
  const auto named = std::ranges::find(all, line.operands[0], &Command::name);
  // The size test also refuses a second operand when the first does name a command.
  if (line.operands.size() > 1 || named == all.end()) return UsageError(io, command, "names no command");
  io.out += "usage: " + std::string(named->help);
  return kCommandDone;
}

const std::vector<Command>& Commands() {
  // Built on the first call and constant afterwards, so the Command pointers and references handed
  // out stay valid until the program ends.
  static const std::vector<Command> commands = {
      {"import",
       "read price histories into the stock timer's price files",
       "suplprog import [--ticker T] [--map FROM=TO] [--column NAME] [--date-format FMT]\n"
       "                       [--replace] [--dry-run] [--root DIR] FILE...\n"
       "\n"
       "Reads price histories (FILE, or - for standard input) and writes them into the\n"
       "stock timer's price files, one week a record, at most the newest 104 weeks.\n"
       "The layout is told from the header:\n"
       "  Date,Open,High,Low,Close,...  one stock: its Close (or Price) column; the\n"
       "                                ticker is --ticker, else the file's name\n"
       "  Date,IBM,AAPL,...             one column per ticker; an empty cell is no price\n"
       "  symbol,date,price             one row per ticker and date (ticker, close too)\n"
       "  P 2024-01-05 AAPL 185.00 USD  ledger price directives; beancount's\n"
       "                                2024-01-05 price AAPL 185.00 USD too\n"
       "Fields are separated by \",\", \";\" or a tab (with \";\" a decimal comma); of \",\"\n"
       "and \".\" in one price the last is the decimal mark (1,234.50 and 1.234,50). Dates:\n"
       "2024-01-05, 2024/01/05, 20240105, 05-Jan-24, Jan 5 2024, January 5, 2024,\n"
       "01/05/2024, 05/01/2024, 05.01.2024; two-digit years 00-68 are 20xx, 69-99 19xx.\n"
       "The last price of each calendar week (Monday to Sunday) is its close. The weeks\n"
       "join those of the file: a week the file has is kept, except that a later close\n"
       "of its newest week completes it. A new ticker joins TKRLIST.\n"
       "A price that is empty, null, -, zero, negative or not a number skips its row;\n"
       "a bad date, a missing column or a field beyond the header refuses the whole\n"
       "import, and nothing changes.\n"
       "\n"
       "  --ticker T        the ticker of a file of one stock\n"
       "  --map FROM=TO     import the file's ticker FROM as TO (repeatable)\n"
       "  --column NAME     the price column of a file of one stock (default Close)\n"
       "  --date-format FMT DMY or MDY (also DD/MM/YYYY, MM/DD/YYYY): for dates such as\n"
       "                    05/01/2024 in a file that does not show the order itself\n"
       "  --replace         rewrite each price file from the import alone\n"
       "  --dry-run         print what would be done, and write nothing\n"
       "  --root DIR        the data directory, as for the full-screen program\n"
       "\n"
       "Prints for each ticker the weeks read, added, already present, completed and\n"
       "rolled off (beyond 104), the rows skipped, and the first and last week now in\n"
       "the file with the number of weeks between them that have no price.\n",
       {{"--ticker", Value::Ticker},
        {"--map", Value::Text},
        {"--column", Value::Text},
        {"--date-format", Value::Text, {"DMY", "MDY", "DD/MM/YYYY", "MM/DD/YYYY"}},
        {"--replace"},
        {"--dry-run"}},
       Operands::Files,
       RunImport},
      {"export",
       "write price files as CSV or ledger price directives",
       "suplprog export [--format csv|ledger] [--currency CUR] [--root DIR] [TICKER...]\n"
       "\n"
       "Writes the weeks of the price files of the tickers named, else of every ticker\n"
       "of TKRLIST in list order, to standard output:\n"
       "  csv     ticker,date,price with ISO dates (a stored date that is not MM/DD/YY\n"
       "          as it stands), the price in the shortest digits that read back as the\n"
       "          stored value\n"
       "  ledger  P 2024-01-05 ABC 12.5 USD (--currency names the currency)\n"
       "What export writes, import reads back into the same files.\n",
       {{"--format", Value::OneOf, {"csv", "ledger"}}, {"--currency", Value::Text}},
       Operands::Tickers,
       RunExport},
      {"tickers",
       "list the tickers of TKRLIST",
       "suplprog tickers [--root DIR]\n"
       "\n"
       "Lists the stock timer's tickers (TKRLIST), one a line, in list order.\n",
       {},
       Operands::None,
       RunTickers},
      {"report",
       "write the summary report of every ticker",
       "suplprog report --weeks W [--format text|csv|json] [--root DIR]\n"
       "\n"
       "Writes the stock timer's summary report for W weeks to standard output:\n"
       "  text  the printed report's lines\n"
       "  csv   ticker,price,average,annual_growth_pct,position\n"
       "  json  one object a ticker with the same fields\n"
       "position is ABOVE, BELOW, ON or INSUFFICIENT RECORDS.\n",
       {{"--weeks", Value::Text}, {"--format", Value::OneOf, {"text", "csv", "json"}}},
       Operands::None,
       RunReport},
      {"chart",
       "draw the price chart of a ticker into a PNG file",
       "suplprog chart TICKER WEEKS --png PATH [--root DIR]\n"
       "\n"
       "Draws the stock timer's price chart of the ticker's last WEEKS weeks (10 or\n"
       "more, of a file of 11 weeks or more) into PATH, a 640x200 PNG, the same picture\n"
       "as --chart-png writes.\n",
       {{"--png", Value::File}},
       Operands::FirstTicker,
       RunChart},
      {"help", "explain a command", "suplprog help [COMMAND]\n", {}, Operands::CommandName, RunHelp},
  };
  return commands;
}

// Where the command's name stands: after a --root DIR given before it, if any.
std::size_t CommandPosition(const std::vector<std::string>& args) {
  // The result may lie beyond the end: "--root DIR" alone gives 2 with two arguments. CommandNamed
  // checks for this before it indexes.
  if (!args.empty() && args[0] == "--root") return 2;
  if (!args.empty() && args[0].starts_with("--root=")) return 1;
  return 0;
}

// Null when no argument stands at the command's place or when it matches no name exactly.
const Command* CommandNamed(const std::vector<std::string>& args) {
  const std::size_t at = CommandPosition(args);
  if (at >= args.size()) return nullptr;
  const auto& all = Commands();
  const auto found = std::ranges::find(all, args[at], &Command::name);
  return found == all.end() ? nullptr : &*found;
}

std::string FileErrorText(int code) {
  switch (code) {
    case kErrDiskFull:
      return "the disk is full";
    case kErrPathFileAccess:
    case kErrPermissionDenied:
      return "a file may not be written or is not a plain file";
    case kErrPathNotFound:
      return "a directory is missing";
    default:
      return "error " + std::to_string(code);
  }
}

std::string_view OperandsWord(Operands operands) {
  switch (operands) {
    case Operands::Files:
      return "files";
    case Operands::Tickers:
      return "tickers";
    case Operands::FirstTicker:
      return "ticker";
    case Operands::CommandName:
      return "command";
    case Operands::None:
      break;
  }
  return "none";
}

// --replace, --png=file, --format=words:csv,ledger.
std::string OptionWord(const OptionSpec& spec) {
  std::string word(spec.name);
  if (spec.value == Value::None) return word;
  // Tested before the kind, so --date-format, which is Text but offers values, becomes a word list
  // rather than "=text".
  if (!spec.offered.empty()) return word + "=words:" + OfferedValues(spec, ",", ",");
  switch (spec.value) {
    case Value::File:
      return word + "=file";
    case Value::Directory:
      return word + "=directory";
    case Value::Ticker:
      return word + "=ticker";
    default:
      return word + "=text";
  }
}

}  // namespace

bool NamesSubcommand(const std::vector<std::string>& arguments) { return CommandNamed(arguments) != nullptr; }

int RunSubcommand(const std::vector<std::string>& arguments, CommandIo& io) {
  // Dereferenced without a test, so the arguments must have passed NamesSubcommand.
  const Command& command = *CommandNamed(arguments);
  // Drops the command's name and keeps what stood on both sides: "--root D export ABC" becomes
  // "--root D ABC". A --root before the name is thus read like one after it, and if both are given
  // the later one counts.
  std::vector<std::string> rest(arguments.begin(), arguments.begin() + static_cast<long>(CommandPosition(arguments)));
  rest.insert(rest.end(), arguments.begin() + static_cast<long>(CommandPosition(arguments)) + 1, arguments.end());
  const CommandLine line = ReadCommandLine(rest, command.options);
  if (!line.error.empty()) return UsageError(io, command, line.error);
  if (line.help) {
    io.out += "usage: " + std::string(command.help);
    return kCommandDone;
  }
  try {
    // Inside the try block, so that a failure to choose the root is reported as a refusal too. It
    // must come before the handler, which is given io with its root set.
    io.root = ChooseDataRoot(line.value(kRootOption.name));
    return command.run(line, io, command);
  } catch (const BasicError& error) {
    io.tell(std::string(command.name) + ": " + FileErrorText(error.code()) + " (in " + io.root.string() + ")");
  } catch (const std::exception& error) {
    io.tell(std::string(command.name) + ": " + error.what());
  }
  return kCommandRefused;
}

std::string SubcommandList() {
  std::string list = "commands (suplprog help COMMAND explains each):\n";
  for (const Command& command : Commands()) {
    std::string name(command.name);
    // Pads the name so that the summaries line up: "import" gets four spaces. A name longer than
    // ten characters would be cut, and one of exactly ten would touch its summary.
    name.resize(10, ' ');
    list += "  " + name + std::string(command.summary) + "\n";
  }
  return list;
}

std::string CompletionTable() {
  std::string table;
  for (const Command& command : Commands()) {
    // For export the finished line is "export tickers --format=words:csv,ledger --currency=text
    // --root=directory --help". --help is added by hand because the reader handles it without an
    // OptionSpec.
    table += std::string(command.name) + " " + std::string(OperandsWord(command.operands));
    for (const OptionSpec& spec : command.options) table += " " + OptionWord(spec);
    table += " " + OptionWord(kRootOption) + " --help\n";
  }
  return table;
}

}  // namespace supl
