// The ncursesw back end on a pseudo-terminal: what reaches the terminal, which keys come back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/base/Cp437.h"
#include "console/terminal/NcursesTerminal.h"
#include "tests/PseudoTerminal.h"
#include "tests/TerminalModel.h"

// Last: its macros (border, ...) would rename the project's own members.
#include <curses.h>

namespace supl {
namespace {

using namespace std::chrono_literals;

// Builds the string with an explicit length of one, so a single code page 437 byte such as 0xC9
// goes through the conversion alone and comes back as the multi-byte UTF-8 text the terminal is
// expected to receive.
std::string Utf8(unsigned char cp437Byte) { return Cp437ToUtf8(std::string(1, static_cast<char>(cp437Byte))); }

// Rows and columns count from 1, as in the terminal's own cursor addresses. The cast to unsigned
// char matters for bytes above 127: where char is signed, 0xC9 would otherwise reach putChar as a
// negative number.
void Write(Screen& screen, int row, int column, Color foreground, Color background, const std::string& text) {
  screen.setColors(foreground, background, Color::Black);
  screen.setCursor(row, column);
  for (char ch : text) screen.putChar(static_cast<unsigned char>(ch));
}

// Four code page 437 bytes, 0xC9 0xCD 0xBB 0xB3, not UTF-8. Each becomes three bytes on the
// terminal, so the length of this string is not the length of the output.
const std::string kBox = {cp437::kBoxDoubleTopLeft, cp437::kBoxDoubleHorizontal, cp437::kBoxDoubleTopRight,
                          cp437::kBoxVertical};

// PC colour numbers use 1 for blue and 4 for red, while the terminal's sequences use 4 for blue
// and 1 for red. So PC 4 on PC 1 must come out as 31;44, and PC 14, which is 6 plus the bright bit
// 8, as 93 or as bold 33.
TEST(NcursesTerminalTest, ShowsBoxCharactersAsUnicodeInPcColours) {
  struct Case {
    const char* terminalType;
    const char* redOnBlue;      // PC 4 on PC 1
    const char* yellowOnBrown;  // PC 14 on PC 6
  };
  const Case cases[] = {
      {"xterm-256color", "\x1b[31;44m", "\x1b[93;43m"},
      // 8 colours: the bright half of the palette is the dark colour in bold.
      {"xterm", "\x1b[31;44m", "\x1b[1;33;43m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminalType);
    PseudoTerminal pty(25, 80);
    NcursesTerminal terminal(pty.slave(), pty.slave(), c.terminalType);
    // Throws away what the constructor sent, so the searches below see the frame alone.
    pty.output();
    Screen screen;
    Write(screen, 3, 10, Color::Red, Color::Blue, kBox);
    Write(screen, 4, 10, Color::Yellow, Color::Brown, "Y");
    terminal.present(screen);
    const std::string shown = pty.output();
    // One search for the colour sequence and all four characters in a row: it also fails if a
    // colour change or cursor move is sent in the middle of a run of equal colour.
    EXPECT_NE(shown.find(c.redOnBlue + Utf8(0xC9) + Utf8(0xCD) + Utf8(0xBB) + Utf8(0xB3)), std::string::npos);
    EXPECT_NE(shown.find(std::string(c.yellowOnBrown) + "Y"), std::string::npos);
  }
}

TEST(NcursesTerminalTest, SendsOnlyWhatChangedBetweenFrames) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm-256color");
  Screen screen;
  for (int row = 1; row <= 24; ++row)
    Write(screen, row, 1, Color::Yellow, Color::Blue,
          "LINE " + std::to_string(row) + " OF A SCREEN FULL OF TEXT " + kBox);
  Write(screen, 5, 20, Color::White, Color::Cyan, " CHOICE ONE ");
  terminal.present(screen);
  // The text alone comes to more than this: 24 rows of at least 32 plain characters and four box
  // characters of three bytes each make 1056 bytes.
  EXPECT_GT(pty.output().size(), 1000u);

  // A light bar moving one row down.
  Write(screen, 5, 20, Color::LightGrey, Color::Black, " CHOICE ONE ");
  Write(screen, 6, 20, Color::White, Color::Cyan, " CHOICE TWO ");
  terminal.present(screen);
  const std::string moved = pty.output();
  EXPECT_NE(moved.find(" CHOICE TWO "), std::string::npos);
  // The two bars are 24 characters; the rest of the allowance is for colour changes and cursor
  // moves. Sending either row whole would also resend its "LINE", which the next check excludes.
  EXPECT_LT(moved.size(), 100u);
  EXPECT_EQ(moved.find("LINE"), std::string::npos);

  // The same screen a second time must send nothing at all, not even a colour reset or a cursor
  // move.
  terminal.present(screen);
  EXPECT_EQ(pty.output(), "");
}

// The sequence ending in 25h shows the cursor and the one ending in 25l hides it. The position is
// sent as row;column counted from 1, so setCursor(10, 5) must appear as 10;5 with no shift by one.
TEST(NcursesTerminalTest, ShowsTheCursorOnlyWhileTheScreenWantsIt) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  pty.output();
  Screen screen;
  screen.setCursor(10, 5);
  screen.setCursorVisible(true);
  terminal.present(screen);
  const std::string shown = pty.output();
  EXPECT_NE(shown.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[10;5H"), std::string::npos);

  screen.setCursorVisible(false);
  terminal.present(screen);
  EXPECT_NE(pty.output().find("\x1b[?25l"), std::string::npos);
}

// An ordinary key is expected as its one code page 437 byte, and keys without such a byte through
// FunctionKey or ExtendedKey. Different inputs may meet in one key: 0x7f and 0x08 both give
// backspace, carriage return and line feed both give "\r".
TEST(NcursesTerminalTest, ReadsKeysInPcForm) {
  struct Case {
    const char* terminalType;
    std::string typed;
    Key expected;
  };
  const Case cases[] = {
      {"xterm", "\x1bOP", FunctionKey(1)},
      {"xterm", "\x1b[18~", FunctionKey(7)},
      {"xterm", "\x1b[24~", FunctionKey(12)},
      {"linux", "\x1b[[A", FunctionKey(1)},
      {"linux", "\x1b[[E", FunctionKey(5)},
      {"xterm", "\x1b[11~", FunctionKey(1)},  // rxvt and xterm-r6, missing from xterm's terminfo
      {"vt100", "\x1bOv", FunctionKey(7)},
      {"xterm", "\x1b[A", ExtendedKey(scan::kUp)},
      {"xterm", "\x1bOB", ExtendedKey(scan::kDown)},
      {"screen", "\x1b[1~", ExtendedKey(scan::kHome)},
      {"xterm", "\x1b[6~", ExtendedKey(scan::kPageDown)},
      {"xterm", "\x1b[3~", ExtendedKey(scan::kDelete)},
      {"xterm", "a", "a"},
      {"xterm", "\x7f", "\b"},
      {"xterm", "\b", "\b"},
      {"xterm", "\r", "\r"},
      {"xterm", "\n", "\r"},
      {"xterm", "\x1b", "\x1b"},
      {"xterm", "\x01", "\x01"},                                  // Ctrl+C is the terminal's interrupt, never a key
      {"xterm", "\xc3\xa9", "\x82"},                              // é is code page 437's 130
      {"xterm", "\xe2\x82\xac", ExtendedKey(scan::kUnmappable)},  // € has no code page 437 byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.terminalType) + " " + c.typed);
    // A new pseudo-terminal for each case, because the terminal type is fixed at construction and
    // unread input of one case must not reach the next.
    PseudoTerminal pty(25, 80);
    NcursesTerminal terminal(pty.slave(), pty.slave(), c.terminalType);
    pty.type(c.typed);
    EXPECT_EQ(terminal.readKey(2s), std::optional<Key>(c.expected));
    // Nothing may be left over. If "\x1b[18~" were recognised one byte too early, for instance,
    // the "~" would turn up here as a key of its own.
    EXPECT_EQ(terminal.readKey(0ms), std::nullopt);
  }
}

// ncurses waits this long for the rest of an escape sequence before a lone Escape is a key: short
// enough that Escape is answered at once, as a person sees it.
TEST(NcursesTerminalTest, ALoneEscapeIsTakenWithoutWaitingForTheRestOfASequence) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  // The value is in milliseconds and belongs to the ncurses library, whose default is 1000. It is
  // read after the constructor has run, since that is what must have lowered it.
  EXPECT_LE(get_escdelay(), 50);
}

// The function key's sequence stands between plain characters and arrives in the same write, so
// the decoder must stop exactly after "OP" and leave the "x" for the next read.
TEST(NcursesTerminalTest, KeepsTheOrderOfKeysTypedTogether) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  pty.type("1\x1bOPx\r");
  for (const Key& expected : {Key("1"), FunctionKey(1), Key("x"), Key("\r")})
    EXPECT_EQ(terminal.readKey(2s), std::optional<Key>(expected));
}

// User and system time of the whole process, all threads included. The microsecond parts may add
// up to more than a second, for example 700000 + 600000; adding them as durations carries that
// over correctly.
std::chrono::microseconds CpuTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

TEST(NcursesTerminalTest, WaitsForAKeyWithoutSpinning) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  // Shows that no key is pending before the measurement, and keeps work that a first read does
  // once out of the measured time.
  EXPECT_EQ(terminal.readKey(0ms), std::nullopt);

  const auto cpuBefore = CpuTime();
  const auto wallBefore = std::chrono::steady_clock::now();
  EXPECT_EQ(terminal.readKey(200ms), std::nullopt);
  const auto wall = std::chrono::steady_clock::now() - wallBefore;
  const auto cpu = CpuTime() - cpuBefore;
  EXPECT_GE(wall, 200ms);
  // Processor time must stay below a tenth of the elapsed time, so under 20 ms for a wait of 200
  // ms. A loop that polls without sleeping would use nearly all of it. Multiplying avoids the
  // rounding of an integer division.
  EXPECT_LT(cpu * 10, wall);
}

// No present call follows either resize before the output is checked: both the notice and the
// later repaint must come out of readKey, which therefore has to work from the last screen
// presented.
TEST(NcursesTerminalTest, ShowsANoticeWhileTooSmallAndRepaintsEverythingAfter) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm-256color");
  Screen screen;
  Write(screen, 1, 1, Color::Yellow, Color::Blue, "FIRST ROW");
  terminal.present(screen);
  // Drops the first frame, so "FIRST ROW" found at the end can only come from the repaint.
  pty.output();

  pty.resize(20, 60);
  EXPECT_EQ(terminal.readKey(100ms), std::nullopt);  // the resize itself is no key
  EXPECT_NE(pty.output().find(NcursesTerminal::kEnlargeNotice), std::string::npos);

  // Drawn while the terminal is too small: kept, not shown.
  Write(screen, 2, 1, Color::Yellow, Color::Blue, "SECOND ROW");
  terminal.present(screen);
  EXPECT_EQ(pty.output().find("SECOND ROW"), std::string::npos);

  pty.resize(30, 100);
  pty.type("a");
  EXPECT_EQ(terminal.readKey(2s), std::optional<Key>("a"));
  const std::string repainted = pty.output();
  // This row has not changed since the first frame. Sending differences alone would leave it out,
  // although the notice and the resize have made the old contents of the terminal worthless.
  EXPECT_NE(repainted.find("FIRST ROW"), std::string::npos);
  EXPECT_NE(repainted.find("SECOND ROW"), std::string::npos);
}

TEST(NcursesTerminalTest, ShowsRows1To24OnATerminalOf24RowsWhileRow25HoldsNoCharacter) {
  PseudoTerminal pty(24, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "tmux-256color");
  // The model keeps its picture from one feed to the next. That is needed because present may send
  // differences, from which the text of a whole row could not be read directly.
  TerminalModel shown(24, 80, /*eraseKeepsColour=*/false);
  Screen screen;
  Write(screen, 1, 1, Color::Yellow, Color::Blue, "FIRST ROW");
  Write(screen, 24, 1, Color::Yellow, Color::Blue, "ROW 24");
  Write(screen, 25, 1, Color::Yellow, Color::Blue, "   ");  // colour alone on row 25
  terminal.present(screen);
  shown.feed(pty.output());
  EXPECT_EQ(shown.rowText(1).substr(0, 9), "FIRST ROW");
  EXPECT_EQ(shown.rowText(24).substr(0, 6), "ROW 24");

  // One visible character on row 25 is enough to make 24 rows too few, and the notice takes the
  // place of the screen.
  Write(screen, 25, 1, Color::Yellow, Color::Blue, "X");
  terminal.present(screen);
  shown.feed(pty.output());
  // The notice is 36 characters long; cutting the row there leaves out whatever fills the rest of
  // its 80 columns.
  EXPECT_EQ(shown.rowText(1).substr(0, 36), NcursesTerminal::kEnlargeNotice);

  // A space over the "X" frees row 25 again. The decision has to follow the present contents of
  // the row, not whether it ever held a character, and rows 1 to 24 must return in full.
  Write(screen, 25, 1, Color::Yellow, Color::Blue, " ");
  terminal.present(screen);
  shown.feed(pty.output());
  EXPECT_EQ(shown.rowText(1).substr(0, 9), "FIRST ROW");
  EXPECT_EQ(shown.rowText(24).substr(0, 6), "ROW 24");
}

TEST(NcursesTerminalTest, ATerminationSignalWakesAWaitingRead) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  // The pause gives the main thread time to enter its wait, so the signal has to interrupt a read
  // in progress. Should it arrive earlier, the read still throws, because the request is kept.
  std::thread sender([] {
    std::this_thread::sleep_for(50ms);
    kill(getpid(), SIGTERM);
  });
  int caught = 0;
  try {
    terminal.readKey(5s);
  } catch (const TerminalSignal& signal) {
    caught = signal.signalNumber();
  }
  // Joined before any check: a std::thread destroyed while still joinable ends the whole test
  // program.
  sender.join();
  EXPECT_EQ(caught, SIGTERM);
  // The request stays: a caller that carries on is stopped at its next read.
  EXPECT_THROW(terminal.readKey(0ms), TerminalSignal);
}

TEST(NcursesTerminalTest, ATerminalThatGoesAwayEndsTheRead) {
  auto pty = std::make_unique<PseudoTerminal>(25, 80);
  // A descriptor of its own keeps the slave side open after the PseudoTerminal object is
  // destroyed; the terminal object goes on using it until its destructor has run.
  const int slave = dup(pty->slave());
  {
    NcursesTerminal terminal(slave, slave, "xterm");
    pty.reset();  // closes the master: the terminal window was closed
    try {
      terminal.readKey(5s);
      // Returning at all is the failure, even with no key: a caller that loops on readKey would go
      // on asking a terminal that no longer exists.
      ADD_FAILURE() << "readKey returned";
    } catch (const TerminalSignal& signal) {
      EXPECT_EQ(signal.signalNumber(), SIGHUP);
    }
  }
  // Comes after the inner block on purpose, since the terminal's destructor still works on this
  // descriptor.
  close(slave);
}

TEST(NcursesTerminalTest, RestoresTheTerminalAndTakesItAgainWhenUsed) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  EXPECT_FALSE(pty.inLineMode());
  pty.output();

  terminal.restore();
  // A second call must change nothing, as restore can be followed by another one, such as the
  // destructor's.
  terminal.restore();
  EXPECT_TRUE(pty.inLineMode());
  EXPECT_NE(pty.output().find("\x1b[?1049l"), std::string::npos);  // back from the alternate screen

  Screen screen;
  Write(screen, 1, 1, Color::LightGrey, Color::Black, "AGAIN");
  // No explicit call takes the terminal back: present itself must leave line mode and enter the
  // alternate screen again. The text has to be sent too, because that screen cannot be relied on
  // to hold an earlier frame.
  terminal.present(screen);
  EXPECT_FALSE(pty.inLineMode());
  const std::string shown = pty.output();
  EXPECT_NE(shown.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(shown.find("AGAIN"), std::string::npos);
}

// The inner block ends the terminal's life while the pseudo-terminal stays open, so its mode and
// last output can still be examined.
TEST(NcursesTerminalTest, TheDestructorRestoresTheTerminal) {
  PseudoTerminal pty(25, 80);
  { NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm"); }
  EXPECT_TRUE(pty.inLineMode());
  EXPECT_NE(pty.output().find("\x1b[?1049l"), std::string::npos);
}

// The two names fail for different reasons: the first has no terminfo entry, while "dumb" has one
// but cannot position the cursor. Both must give an exception whose text quotes the type and tells
// the user to set TERM.
TEST(NcursesTerminalTest, RefusesATerminalTypeThatCannotShowTheScreenByName) {
  PseudoTerminal pty(25, 80);
  for (const char* type : {"no-such-terminal", "dumb"}) {
    try {
      NcursesTerminal refused(pty.slave(), pty.slave(), type);
      ADD_FAILURE() << type << " accepted";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(std::string("\"") + type + "\""), std::string::npos) << message;
      EXPECT_NE(message.find("set TERM"), std::string::npos) << message;
    }
  }
  EXPECT_EQ(pty.output(), "");  // the terminal is untouched
  EXPECT_TRUE(pty.inLineMode());
  // Nothing is left behind: the next terminal starts normally.
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  pty.type("a");
  EXPECT_EQ(terminal.readKey(2s), std::optional<Key>("a"));
}

// IXON is the input flag that makes the terminal driver act on Ctrl+S and Ctrl+Q itself. If the
// modes cannot be read, they stay zero and the answer is false.
bool FlowControlOn(int fd) {
  termios modes{};
  tcgetattr(fd, &modes);
  return (modes.c_iflag & IXON) != 0;
}

// A program that dies by a signal cannot run its destructors; the terminal is given back all the
// same (normal screen, line mode, flow control), whichever signal whose default ends the process it
// is. A termination signal ends at once a program that is not waiting for a key.
TEST(NcursesTerminalTest, GivesTheTerminalBackWhenTheProgramDiesBySignal) {
  struct Case {
    const char* name;
    std::vector<int> signals;
  };
  // The signals of a case are raised in order, and the first one is what the exit status is
  // compared with.
  const Case cases[] = {{"crash", {SIGSEGV}},
                        {"abort", {SIGABRT}},
                        {"two interrupts", {SIGINT, SIGINT}},
                        {"terminate", {SIGTERM}},
                        {"quit", {SIGQUIT}},
                        {"user signal", {SIGUSR1}},
                        {"processor time limit", {SIGXCPU}},
                        {"real-time signal", {SIGRTMIN}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal pty(25, 80);
    // The program that dies must be a process of its own. It shares the pseudo-terminal with the
    // test, which can therefore still look at the modes and the output after the child has gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Several of these signals write a core file by default; a limit of zero prevents that.
      const rlimit noCoreFile{0, 0};
      setrlimit(RLIMIT_CORE, &noCoreFile);
      NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
      for (int signalNumber : c.signals) raise(signalNumber);
      // Reached only if no signal ended the child. _exit leaves at once, so the child neither runs
      // the remaining tests nor flushes copied stdio buffers; its status of 0 then fails the
      // checks in the parent.
      _exit(0);
    }
    std::string shown;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Output is read while waiting, not just afterwards: a child whose output filled the
    // pseudo-terminal's buffer would block and never end.
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        // Collects the killed child, so the waitpid in the loop condition then returns -1 instead
        // of 0 and the loop ends.
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the program did not end";
      }
      shown += pty.output();
    }
    // Picks up what the child wrote between the last read in the loop and its end, which is where
    // the restoring sequences are likely to be.
    shown += pty.output();
    // A crash goes on to the handler that was there before: a sanitizer's report ends otherwise.
    if (c.signals.front() == SIGSEGV) {
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signals.front());
    }
    EXPECT_NE(shown.find("\x1b[?1049l"), std::string::npos);
    EXPECT_TRUE(pty.inLineMode());
    EXPECT_TRUE(FlowControlOn(pty.slave()));
  }
}

TEST(NcursesTerminalTest, BeepsWithTheTerminalBell) {
  PseudoTerminal pty(25, 80);
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  // Needed for the exact comparison below: the bell must be the one byte sent, without a redraw
  // around it.
  pty.output();
  terminal.beep();
  EXPECT_EQ(pty.output(), "\a");
}

// With flow control on, the terminal driver would swallow Ctrl+S, byte 0x13, and stop the output.
// The flag must therefore be off while the program holds the terminal, and back on as soon as
// restore gives it up.
TEST(NcursesTerminalTest, CtrlSIsAKeyWhileTheProgramRunsAndFlowControlComesBackAfter) {
  PseudoTerminal pty(25, 80);
  // A precondition, hence ASSERT: if flow control were off from the start, its return after
  // restore could not be shown.
  ASSERT_TRUE(FlowControlOn(pty.slave()));
  NcursesTerminal terminal(pty.slave(), pty.slave(), "xterm");
  EXPECT_FALSE(FlowControlOn(pty.slave()));
  pty.type("\x13");
  EXPECT_EQ(terminal.readKey(2s), std::optional<Key>("\x13"));
  terminal.restore();
  EXPECT_TRUE(FlowControlOn(pty.slave()));
  Screen screen;
  terminal.present(screen);  // taken again: off again
  EXPECT_FALSE(FlowControlOn(pty.slave()));
}

}  // namespace
}  // namespace supl
