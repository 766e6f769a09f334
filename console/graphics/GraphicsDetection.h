#pragma once
// Which renderer shows the graphics screen, and asking the terminal what it can draw: one batch of
// queries, fenced by the device attributes request, answered within a short time or not at all.
// Bytes that are no reply are keys the user typed meanwhile; they are handed back, never lost.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace supl {

enum class GraphicsRenderer { Sixel, Kitty, Cells };

// "sixel", "kitty" or "cells"; anything else (such as "auto") names none.
std::optional<GraphicsRenderer> RendererNamed(std::string_view mode);

struct TerminalReplies {
  bool answered = false;  // the device attributes reply came: every reply is in
  bool sixel = false;     // the device attributes include 4
  bool kitty = false;     // the query image was accepted
  int textAreaWidth = 0;  // the text area in pixels, when the terminal told it
  int textAreaHeight = 0;
  std::string typed;  // everything else, in the order it came
};

// The queries: a kitty query image, the text area's size in pixels, then the device attributes.
std::string GraphicsQueries();

// What the bytes read so far say. A sequence cut off at the end counts as typed.
TerminalReplies ParseReplies(std::string_view bytes);

// Kitty where it answered, else sixel where the device attributes offer it, else character cells.
GraphicsRenderer ChooseRenderer(const TerminalReplies& replies);

// Writes the queries to outputFd and reads inputFd (a terminal in non-canonical mode) until the
// device attributes reply came or the time is up.
TerminalReplies AskTerminal(int inputFd, int outputFd, std::chrono::milliseconds timeout);

}  // namespace supl
