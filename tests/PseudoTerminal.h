#pragma once
// A pseudo-terminal for tests of the terminal back end: the back end runs on its slave side and
// the test plays the terminal emulator on the master side.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace supl {

class PseudoTerminal {
 public:
  PseudoTerminal(unsigned short rows, unsigned short columns) {
    winsize size{rows, columns, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  }
  ~PseudoTerminal() {
    close(slave_);
    close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int slave() const { return slave_; }

  // Everything the terminal wrote so far.
  std::string output() {
    std::string bytes;
    char buffer[4096];
    pollfd readable{master_, POLLIN, 0};
    while (poll(&readable, 1, 50) > 0) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
  }

  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // As a terminal emulator does; the pty is nobody's controlling terminal, so the signal is sent
  // by hand.
  void resize(unsigned short rows, unsigned short columns) {
    winsize size{rows, columns, 0, 0};
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    kill(getpid(), SIGWINCH);
  }

  // The window's size in pixels, as a graphical terminal reports it; no signal is sent.
  void setPixelSize(unsigned short width, unsigned short height) {
    winsize size{};
    ASSERT_EQ(ioctl(master_, TIOCGWINSZ, &size), 0);
    size.ws_xpixel = width;
    size.ws_ypixel = height;
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  }

  bool inLineMode() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace supl
