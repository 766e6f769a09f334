/*
 * Asks a terminal what it can draw and sorts its answers from the user's typing. AskTerminal sends
 * the queries and gathers input until the deadline; ParseReplies walks the bytes, takes complete
 * replies into TerminalReplies and leaves all others in typed. ChooseRenderer turns the result
 * into a renderer, while RendererNamed serves a mode given by name. Parsing keeps no state between
 * calls, so it can be repeated over a growing buffer.
 */
#include "console/graphics/GraphicsDetection.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace supl {

namespace {

constexpr char kEscape = '\033';
// Must match the i= value sent in GraphicsQueries, or the terminal's answer would be taken for
// typing.
constexpr std::string_view kKittyQueryId = "i=31";

// A control sequence "ESC [ parameters final" starting at begin; its end, or npos when cut off.
std::size_t ControlSequenceEnd(std::string_view bytes, std::size_t begin) {
  for (std::size_t i = begin + 2; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x40 && byte <= 0x7E) return i + 1;
    // The sequence then ends in '[' or a parameter byte, never in 'c' or 't', so TakeControlReply
    // refuses it.
    if (byte < 0x20 || byte > 0x3F) return i;  // not a control sequence after all: ends before it
  }
  return std::string_view::npos;
}

// An application program command "ESC _ ... ESC \" starting at begin; its end, or npos.
std::size_t CommandStringEnd(std::string_view bytes, std::size_t begin) {
  const std::size_t terminator = bytes.find("\033\\", begin + 2);
  return terminator == std::string_view::npos ? terminator : terminator + 2;
}

std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  // With <=, empty text gives {0} and a trailing ';' gives a last 0, so the result is never empty;
  // TakeControlReply relies on that when it skips the first number.
  while (start <= parameters.size()) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    int value = 0;
    for (char digit : parameters.substr(start, end - start)) {
      if (digit < '0' || digit > '9') break;
      // The cap keeps a long run of digits from overflowing int.
      value = std::min(value * 10 + (digit - '0'), 1000000);
    }
    numbers.push_back(value);
    start = end + 1;
  }
  return numbers;
}

// A control sequence that answers a query: taken into the replies, true. Anything else: false.
bool TakeControlReply(std::string_view sequence, TerminalReplies& replies) {
  const char final = sequence.back();
  std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (final == 'c' && !parameters.empty() && parameters.front() == '?') {
    const std::vector<int> attributes = Numbers(parameters.substr(1));
    // The first number is the terminal's class; the attributes follow.
    replies.sixel = std::find(attributes.begin() + 1, attributes.end(), 4) != attributes.end();
    replies.answered = true;
    return true;
  }
  if (final == 't') {
    const std::vector<int> numbers = Numbers(parameters);
    // The height comes before the width: "4;400;1280" means 1280 wide and 400 high.
    if (numbers.size() == 3 && numbers[0] == 4) {
      replies.textAreaHeight = numbers[1];
      replies.textAreaWidth = numbers[2];
      return true;
    }
  }
  return false;
}

bool TakeKittyReply(std::string_view command, TerminalReplies& replies) {
  if (command.substr(2, 1) != "G" || command.find(kKittyQueryId) == std::string_view::npos) return false;
  // A refusal is still a reply: it is consumed, but kitty stays false.
  replies.kitty = command.find(";OK") != std::string_view::npos;
  return true;
}

}  // namespace

std::optional<GraphicsRenderer> RendererNamed(std::string_view mode) {
  if (mode == "sixel") return GraphicsRenderer::Sixel;
  if (mode == "kitty") return GraphicsRenderer::Kitty;
  if (mode == "cells") return GraphicsRenderer::Cells;
  return std::nullopt;
}

// The device attributes request must stay last, because ParseReplies stops at its answer and
// counts whatever follows as typed.
std::string GraphicsQueries() {
  return "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\"  // a one-pixel query image
         "\033[14t"                                    // the text area in pixels
         "\033[c";                                     // the device attributes: the fence
}

TerminalReplies ParseReplies(std::string_view bytes) {
  TerminalReplies replies;
  std::size_t i = 0;
  while (i < bytes.size() && !replies.answered) {
    std::size_t end = std::string_view::npos;
    bool reply = false;
    if (bytes[i] == kEscape && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      end = ControlSequenceEnd(bytes, i);
      reply = end != std::string_view::npos && TakeControlReply(bytes.substr(i, end - i), replies);
    } else if (bytes[i] == kEscape && i + 1 < bytes.size() && bytes[i + 1] == '_') {
      end = CommandStringEnd(bytes, i);
      reply = end != std::string_view::npos && TakeKittyReply(bytes.substr(i, end - i), replies);
    }
    if (reply) {
      i = end;
    } else {
      // Only one byte is given up, not the whole sequence, so a reply that begins right after a
      // stray escape is still found.
      replies.typed += bytes[i++];
    }
  }
  // Keeps the bytes after the device attributes reply; when the loop ran to the end, this adds
  // nothing.
  replies.typed.append(bytes.substr(i));
  return replies;
}

GraphicsRenderer ChooseRenderer(const TerminalReplies& replies) {
  if (replies.kitty) return GraphicsRenderer::Kitty;
  if (replies.sixel) return GraphicsRenderer::Sixel;
  return GraphicsRenderer::Cells;
}

TerminalReplies AskTerminal(int inputFd, int outputFd, std::chrono::milliseconds timeout) {
  const std::string queries = GraphicsQueries();
  if (::write(outputFd, queries.data(), queries.size()) != static_cast<ssize_t>(queries.size())) return {};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string bytes;
  for (;;) {
    // Measured against a fixed deadline, so interrupted polls and partial reads don't extend the
    // wait. Rounding up keeps a last fraction of a millisecond from becoming a zero wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{inputFd, POLLIN, 0};
    // A negative timeout would make poll wait without limit, hence the floor of 0.
    const int ready = ::poll(&readable, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (readable.revents & POLLIN) == 0) break;
    char buffer[256];
    const ssize_t count = ::read(inputFd, buffer, sizeof buffer);
    if (count <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
    // Parses from the start each time, since a reply may be split across two reads.
    if (ParseReplies(bytes).answered) break;
  }
  // After a timeout, replies that did arrive still count, though answered stays false.
  return ParseReplies(bytes);
}

}  // namespace supl
