#include "console/terminal/NcursesTerminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

// Real functions in place of curses' stdscr macros (timeout, border, clear, ...), whose names
// would otherwise collide with ordinary C++ names.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include "console/base/ChildProcess.h"
#include "console/base/Cp437.h"
#include "console/graphics/GraphicsDetection.h"

namespace supl {

namespace {

// ---- State shared with the signal handlers -----------------------------------------------------

volatile std::sig_atomic_t g_terminationSignal = 0;
volatile std::sig_atomic_t g_readingKeys = 0;  // a key read is under way and answers the signal
volatile std::sig_atomic_t g_resizePending = 0;
int g_wakePipe[2] = {-1, -1};  // a signal handler writes a byte so that a blocked poll wakes up

// What a signal handler can do to give the terminal back when the program cannot: write the
// terminal's own reset sequences and put the line modes back, both async-signal-safe.
struct EmergencyReset {
  std::array<char, 256> sequence{};
  std::size_t length = 0;
  int inputFd = -1;
  int outputFd = -1;
  termios shellModes{};
  volatile std::sig_atomic_t armed = 0;
};
EmergencyReset g_emergency;

NcursesTerminal* g_active = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

// Every signal whose default ends the process ends it with the terminal restored. A file-size
// limit is met as a full disk is (the write fails), and a reader that went away as a failed write.
constexpr std::array kTerminationSignals = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                            SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGIO,   SIGSTKFLT};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::array kIgnoredSignals = {SIGXFSZ, SIGPIPE};
std::array<struct sigaction, NSIG> g_previousActions{};

void WakeReader() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(g_wakePipe[1], &byte, 1);
}

void ResetInSignalHandler() {
  if (!g_emergency.armed) return;
  g_emergency.armed = 0;
  [[maybe_unused]] const ssize_t written = write(g_emergency.outputFd, g_emergency.sequence.data(), g_emergency.length);
  tcsetattr(g_emergency.inputFd, TCSANOW, &g_emergency.shellModes);
}

// Ends the process by the signal itself once the handler returns, with the terminal given back and
// no print command left running.
void EndBySignal(int signalNumber) {
  ResetInSignalHandler();
  EndChildProcessGroups();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signalNumber, &byDefault, nullptr);
  raise(signalNumber);
}

// A program waiting for a key ends through its key read, which restores the terminal and closes
// the files on its way out; one that computes or prints ends at once, as does a second signal.
void OnTerminationSignal(int signalNumber) {
  const int savedErrno = errno;
  if (g_readingKeys != 0 && g_terminationSignal == 0) {
    g_terminationSignal = signalNumber;
    WakeReader();
  } else {
    EndBySignal(signalNumber);
  }
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  g_resizePending = 1;
  WakeReader();
  errno = savedErrno;
}

// A crash: give the terminal back, then let the handler that was there before (the default's core
// dump, or a sanitizer's report) take the same signal.
void OnFatalSignal(int signalNumber) {
  ResetInSignalHandler();
  EndChildProcessGroups();
  sigaction(signalNumber, &g_previousActions[static_cast<std::size_t>(signalNumber)], nullptr);
  std::raise(signalNumber);
}

void Install(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // file operations elsewhere are not interrupted
  sigaction(signalNumber, &action, &g_previousActions[static_cast<std::size_t>(signalNumber)]);
}

void PutBack(int signalNumber) {
  sigaction(signalNumber, &g_previousActions[static_cast<std::size_t>(signalNumber)], nullptr);
}

void CreateWakePipe() {
  if (g_wakePipe[0] >= 0) return;
  if (pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
}

void DrainWakePipe() {
  char buffer[64];
  while (read(g_wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

// Installed before ncurses starts, so that ncurses leaves these signals to us.
void InstallSignalHandlers() {
  CreateWakePipe();
  g_terminationSignal = 0;
  g_resizePending = 0;
  for (int signalNumber : kTerminationSignals) Install(signalNumber, OnTerminationSignal);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    Install(signalNumber, OnTerminationSignal);
  }
  for (int signalNumber : kFatalSignals) Install(signalNumber, OnFatalSignal);
  for (int signalNumber : kIgnoredSignals) Install(signalNumber, SIG_IGN);
  Install(SIGWINCH, OnResize);
}

void RemoveSignalHandlers() {
  for (int signalNumber : kTerminationSignals) PutBack(signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) PutBack(signalNumber);
  for (int signalNumber : kFatalSignals) PutBack(signalNumber);
  for (int signalNumber : kIgnoredSignals) PutBack(signalNumber);
  PutBack(SIGWINCH);
}

// Marks a key read under way, so that a termination signal is answered by it.
class ReadingKeys {
 public:
  ReadingKeys() { g_readingKeys = 1; }
  ~ReadingKeys() { g_readingKeys = 0; }
  ReadingKeys(const ReadingKeys&) = delete;
  ReadingKeys& operator=(const ReadingKeys&) = delete;
};

void AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<const char*>(-1)) out += value;
}

// Ctrl-S and Ctrl-Q reach the program as keys instead of stopping and starting the screen. ncurses
// keeps this as the program's mode; leaving it gives back the modes found at start.
void TurnOffFlowControl(int inputFd) {
  termios modes{};
  if (tcgetattr(inputFd, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  tcsetattr(inputFd, TCSANOW, &modes);
  def_prog_mode();
}

// Called once the terminal's description is loaded: the sequences that endwin would send.
void PrepareEmergencyReset(int inputFd, int outputFd) {
  std::string sequence;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) AppendCapability(sequence, name);
  g_emergency.length = std::min(sequence.size(), g_emergency.sequence.size());
  std::memcpy(g_emergency.sequence.data(), sequence.data(), g_emergency.length);
  g_emergency.inputFd = inputFd;
  g_emergency.outputFd = outputFd;
  g_emergency.armed = 1;
}

void RestoreActiveTerminal() {
  if (g_active != nullptr) g_active->restore();
}

void OnTerminate() {
  RestoreActiveTerminal();
  if (g_previousTerminate != nullptr) g_previousTerminate();
  std::abort();
}

void RegisterExitRestore() {
  static const bool registered = (std::atexit(RestoreActiveTerminal), true);
  (void)registered;
}

// ncursesw needs the terminal's character set. An unset locale says nothing about the terminal,
// and box characters need UTF-8, so that is taken then; a character set the user chose is kept.
// Only the character type is set: the number texts depend on the C locale's decimal point.
void ChooseCharacterSet() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool HasCapability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Why the terminal type cannot show the screen, naming it and what to set; empty when it can.
// Looked up on its own first: a newterm that fails leaves memory behind. Nothing is written.
std::string TerminalTypeProblem(const std::string& terminalType, int outputFd) {
  const char* fromEnvironment = std::getenv("TERM");
  const std::string name = terminalType.empty() ? (fromEnvironment ? fromEnvironment : "") : terminalType;
  constexpr const char* kWhatToSet =
      "; set TERM to the type of the terminal this runs in (for example TERM=xterm-256color)";
  if (name.empty()) return std::string("TERM is not set") + kWhatToSet;
  int error = 0;
  if (setupterm(name.c_str(), outputFd, &error) != OK) {
    return "the terminal type \"" + name + "\" (TERM) is not known to terminfo" + kWhatToSet;
  }
  const bool placesTheCursor = HasCapability("cup");
  del_curterm(cur_term);
  if (!placesTheCursor) {
    return "the terminal type \"" + name + "\" (TERM) cannot place the cursor, so the full screen cannot be shown" +
           kWhatToSet;
  }
  return {};
}

std::FILE* OpenStream(int fd, const char* mode) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) throw std::system_error(errno, std::generic_category(), "dup");
  std::FILE* stream = fdopen(copy, mode);
  if (stream == nullptr) {
    close(copy);
    throw std::system_error(errno, std::generic_category(), "fdopen");
  }
  return stream;
}

// ---- Graphics ----------------------------------------------------------------------------------

// Long enough for a terminal across a network to answer, short enough not to be noticed.
constexpr std::chrono::milliseconds kAnswerTime{500};

// ncurses hands back what is pushed back to it as it stands, without looking for key sequences in
// it, so the sequences of the terminal's keys are turned into their key codes first; every other
// byte goes back as a byte.
std::vector<int> TypedKeys(std::string_view bytes) {
  constexpr std::size_t kLongestSequence = 16;
  std::vector<int> keys;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = std::min(kLongestSequence, bytes.size() - i);
    int code = 0;
    while (length >= 2 && (code = key_defined(std::string(bytes.substr(i, length)).c_str())) <= 0) --length;
    if (code > 0) {
      keys.push_back(code);
      i += length;
    } else {
      keys.push_back(static_cast<unsigned char>(bytes[i++]));
    }
  }
  return keys;
}

// The Linux console's fonts have no braille.
CellGlyphs CellGlyphsFor(std::string_view terminalName) {
  return terminalName.starts_with("linux") ? CellGlyphs::Blocks : CellGlyphs::Braille;
}

// ---- Keys --------------------------------------------------------------------------------------

struct KeySequence {
  const char* sequence;
  int code;
};

// Sequences that terminals send but terminfo may not list for $TERM: rxvt and xterm-r6, the Linux
// console, vt100 keypads, and cursor keys in both cursor modes.
// clang-format off
const KeySequence kExtraSequences[] = {
    // rxvt and xterm-r6 F1-F4, then xterm's
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
    {"\033OP", KEY_F(1)}, {"\033OQ", KEY_F(2)}, {"\033OR", KEY_F(3)}, {"\033OS", KEY_F(4)},
    // Linux console F1-F5
    {"\033[[A", KEY_F(1)}, {"\033[[B", KEY_F(2)}, {"\033[[C", KEY_F(3)}, {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},
    // F5-F12 of the VT220 family
    {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
    {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    // vt100 keypad F5-F10
    {"\033Ot", KEY_F(5)}, {"\033Ou", KEY_F(6)}, {"\033Ov", KEY_F(7)}, {"\033Ol", KEY_F(8)},
    {"\033Ow", KEY_F(9)}, {"\033Ox", KEY_F(10)},
    // cursor keys in normal and application mode
    {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME}, {"\033[F", KEY_END}, {"\033OH", KEY_HOME}, {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC}, {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
};
// clang-format on

std::optional<Key> MapKeyCode(wint_t code) {
  const int value = static_cast<int>(code);
  if (value >= KEY_F(1) && value <= KEY_F(12)) return FunctionKey(value - KEY_F0);
  switch (value) {
    case KEY_UP:
      return ExtendedKey(scan::kUp);
    case KEY_DOWN:
      return ExtendedKey(scan::kDown);
    case KEY_LEFT:
      return ExtendedKey(scan::kLeft);
    case KEY_RIGHT:
      return ExtendedKey(scan::kRight);
    case KEY_HOME:
      return ExtendedKey(scan::kHome);
    case KEY_END:
      return ExtendedKey(scan::kEnd);
    case KEY_PPAGE:
      return ExtendedKey(scan::kPageUp);
    case KEY_NPAGE:
      return ExtendedKey(scan::kPageDown);
    case KEY_IC:
      return ExtendedKey(scan::kInsert);
    case KEY_DC:
      return ExtendedKey(scan::kDelete);
    case KEY_ENTER:
      return Key(1, kEnterChar);
    case KEY_BACKSPACE:
      return Key(1, kBackspaceChar);
    default:
      return std::nullopt;  // mouse, resize and keys the programs never see
  }
}

// The PC reports Ctrl+@ (character 0) as the extended key with scan code 3.
constexpr unsigned char kNulScanCode = 3;

Key MapCharacter(wint_t character) {
  switch (character) {
    case '\r':
    case '\n':
      return Key(1, kEnterChar);
    case 127:
    case 8:
      return Key(1, kBackspaceChar);
    case 0:
      return ExtendedKey(kNulScanCode);
    default:
      break;
  }
  if (character < 32) return Key(1, static_cast<char>(character));
  const std::optional<unsigned char> byte = UnicodeToCp437(static_cast<char32_t>(character));
  return byte ? Key(1, static_cast<char>(*byte)) : ExtendedKey(scan::kUnmappable);
}

}  // namespace

// ---- Starting and stopping ---------------------------------------------------------------------

NcursesTerminal::NcursesTerminal() : NcursesTerminal(STDIN_FILENO, STDOUT_FILENO, "") {}

NcursesTerminal::NcursesTerminal(int inputFd, int outputFd, const std::string& terminalType)
    : inputFd_(inputFd), outputFd_(outputFd) {
  if (g_active != nullptr) throw std::logic_error("a terminal is already in use");
  if (!isatty(inputFd_)) throw std::runtime_error("the input is not a terminal");
  if (const std::string problem = TerminalTypeProblem(terminalType, outputFd_); !problem.empty())
    throw std::runtime_error(problem);
  start(terminalType);
}

std::string NcursesTerminal::terminalTypeProblem() { return TerminalTypeProblem("", STDOUT_FILENO); }

bool NcursesTerminal::standardStreamsAreTerminal() { return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0; }

void NcursesTerminal::start(const std::string& terminalType) {
  ChooseCharacterSet();
  tcgetattr(inputFd_, &g_emergency.shellModes);
  input_ = OpenStream(inputFd_, "r");
  try {
    output_ = OpenStream(outputFd_, "w");
  } catch (...) {
    std::fclose(input_);
    throw;
  }
  InstallSignalHandlers();
  use_tioctl(TRUE);  // the window size, not LINES and COLUMNS from the environment
  screen_ = newterm(terminalType.empty() ? nullptr : terminalType.c_str(), output_, input_);
  if (screen_ == nullptr) {
    RemoveSignalHandlers();
    std::fclose(output_);
    std::fclose(input_);
    throw std::runtime_error("the terminal cannot be started");
  }
  g_active = this;
  inCursesMode_ = true;
  RegisterExitRestore();
  g_previousTerminate = std::set_terminate(OnTerminate);
  PrepareEmergencyReset(inputFd_, outputFd_);

  cbreak();
  noecho();
  nonl();
  TurnOffFlowControl(inputFd_);
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // waiting happens in poll(), never inside ncurses
  set_escdelay(25);
  defineMissingKeys();
  cellGlyphs_ = CellGlyphsFor(termname());
  // ncurses draws nothing itself: its screen stays untouched, so that reading a key never makes it
  // repaint. Hiding the cursor through it sends what it has set up so far, and lets endwin show
  // the cursor again.
  untouchwin(stdscr);
  curs_set(0);
  const TerminalCapabilities capabilities = CurrentTerminalCapabilities();
  writer_.emplace(capabilities, GlyphEncoder::ForLocale(capabilities.lineDrawing));
}

NcursesTerminal::~NcursesTerminal() {
  restore();
  std::set_terminate(g_previousTerminate);
  g_active = nullptr;
  delscreen(screen_);
  std::fclose(output_);
  std::fclose(input_);
  RemoveSignalHandlers();
}

void NcursesTerminal::restore() {
  if (!inCursesMode_) return;
  removePicture();
  // (endwin puts the cursor at the start of the bottom row by its address, wherever it stood)
  writeToTerminal(writer_->release());
  inCursesMode_ = false;
  g_emergency.armed = 0;
  endwin();
}

void NcursesTerminal::resumeIfRestored() {
  if (inCursesMode_) return;
  inCursesMode_ = true;
  g_emergency.armed = 1;
  doupdate();  // ncurses takes the terminal again (its screen is empty: it only clears it)
  // Another program may have used the terminal meanwhile: everything is sent again.
  writer_->forget();
  show();
}

void NcursesTerminal::defineMissingKeys() {
  for (const KeySequence& key : kExtraSequences) {
    if (key_defined(key.sequence) == 0) define_key(key.sequence, key.code);
  }
}

// ---- Showing the screen ------------------------------------------------------------------------

void NcursesTerminal::present(const Screen& screen) {
  resumeIfRestored();
  applyPendingResize();
  latest_.cells = cellsFor(screen);
  latest_.cursorRow = screen.cursorRow();
  latest_.cursorColumn = screen.cursorColumn();
  latest_.cursorVisible = screen.cursorVisible();
  show();
}

// Sends what differs between the terminal and the latest frame (or the notice, while the terminal
// is too small for it), then the pixel picture.
void NcursesTerminal::show() {
  // (lines and columns are terminfo's macros)
  const int shownRows = getmaxy(stdscr);
  const int shownColumns = getmaxx(stdscr);
  const bool fits = ScreenFits(latest_.cells, shownRows, shownColumns, latestPicture_.has_value(),
                               latest_.cursorVisible, latest_.cursorRow);
  if (!fits || !latestPicture_) removePicture();
  const TerminalGrid grid = fits ? ScreenOnTerminal(latest_.cells, shownRows, shownColumns)
                                 : NoticeOnTerminal(kEnlargeNotice, shownRows, shownColumns);
  const TerminalCursor cursor{latest_.cursorRow, std::min(latest_.cursorColumn, Screen::kColumns),
                              fits && latest_.cursorVisible};
  writeToTerminal(writer_->update(grid, cursor));
  if (fits) showPicture();
}

void NcursesTerminal::applyPendingResize() {
  if (!g_resizePending) return;
  g_resizePending = 0;
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (!is_term_resized(size.ws_row, size.ws_col)) return;
  resizeterm(size.ws_row, size.ws_col);
  untouchwin(stdscr);
  // The terminal may have moved or cut the picture: it is taken off and sent again whole, as is
  // every cell.
  removePicture();
  writer_->forget();
  show();
}

// ---- The graphics screen -----------------------------------------------------------------------

TerminalCells NcursesTerminal::cellsFor(const Screen& screen) {
  latestPicture_.reset();
  if (screen.picture() == nullptr) return TextCells(screen);
  if (!renderer_) askForRenderer();
  if (*renderer_ == GraphicsRenderer::Cells) return PictureCells(screen, cellGlyphs_);
  latestPicture_ = *screen.picture();
  return TerminalCells{};  // blanks under the picture
}

void NcursesTerminal::askForRenderer() {
  std::fflush(output_);  // what ncurses sent goes out before the queries
  const TerminalReplies replies = AskTerminal(inputFd_, outputFd_, kAnswerTime);
  // Keys typed meanwhile go back to the keyboard in their order.
  const std::vector<int> typed = TypedKeys(replies.typed);
  for (auto key = typed.rbegin(); key != typed.rend(); ++key) ungetch(*key);
  renderer_ = ChooseRenderer(replies);
  // (terminfo takes the names columns and lines for its macros)
  const int shownColumns = getmaxx(stdscr);
  const int shownRows = getmaxy(stdscr);
  if (shownColumns > 0 && shownRows > 0 && replies.textAreaWidth >= shownColumns && replies.textAreaHeight >= shownRows)
    reportedCell_ = CellPixels{replies.textAreaWidth / shownColumns, replies.textAreaHeight / shownRows};
}

CellPixels NcursesTerminal::cellPixels() const {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 && size.ws_xpixel >= size.ws_col &&
      size.ws_ypixel >= size.ws_row)
    return CellPixels{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
  return reportedCell_.value_or(CellPixels{});
}

void NcursesTerminal::showPicture() {
  if (!latestPicture_) return;
  if (!picture_) picture_.emplace(*renderer_);
  writeToTerminal(picture_->update(*latestPicture_, cellPixels(), getmaxy(stdscr)));
}

void NcursesTerminal::removePicture() {
  if (!picture_ || !picture_->shown()) return;
  writeToTerminal(picture_->remove(getmaxy(stdscr), getmaxx(stdscr)));
  writer_->forget();
}

// In one piece, after what ncurses sent: never interleaved with what ncurses buffers.
void NcursesTerminal::writeToTerminal(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fflush(output_);
  std::string_view left = bytes;
  while (!left.empty()) {
    const ssize_t written = ::write(outputFd_, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal that went away is noticed at the next key read
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

void NcursesTerminal::beep() {
  resumeIfRestored();
  ::beep();
}

// ---- Reading keys ------------------------------------------------------------------------------

std::optional<Key> NcursesTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
  std::optional<Key> key;
  {
    const ReadingKeys reading;
    key = nextKey(timeout);
  }
  // A signal that came as the read ended was left to it.
  if (g_terminationSignal != 0) throw TerminalSignal(g_terminationSignal);
  return key;
}

std::optional<Key> NcursesTerminal::nextKey(std::optional<std::chrono::milliseconds> timeout) {
  resumeIfRestored();
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (timeout) deadline = std::chrono::steady_clock::now() + *timeout;
  for (;;) {
    if (g_terminationSignal != 0) throw TerminalSignal(g_terminationSignal);
    applyPendingResize();
    // ncurses may hold bytes already read from the terminal, so it is asked before poll() is.
    wint_t character = 0;
    const int kind = wget_wch(stdscr, &character);
    if (kind == KEY_CODE_YES) {
      if (std::optional<Key> key = MapKeyCode(character)) return key;
    } else if (kind == OK) {
      return MapCharacter(character);
    } else if (!waitForInput(deadline)) {
      return std::nullopt;
    }
  }
}

bool NcursesTerminal::waitForInput(std::optional<std::chrono::steady_clock::time_point> deadline) {
  int timeoutMs = -1;
  if (deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  pollfd watched[2] = {{inputFd_, POLLIN, 0}, {g_wakePipe[0], POLLIN, 0}};
  const int ready = poll(watched, 2, timeoutMs);
  if (ready < 0) {
    if (errno == EINTR) return true;
    throw std::system_error(errno, std::generic_category(), "poll");
  }
  if (ready == 0) return false;
  if (watched[1].revents != 0) DrainWakePipe();
  // A terminal that went away would report itself readable for ever.
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw TerminalSignal(SIGHUP);
  return true;
}

}  // namespace supl
