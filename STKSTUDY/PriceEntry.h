#pragma once
// What the entries of a week share: asking a price until it is greater than zero, and the warning
// for a price far below the stock's high.
#include <string_view>

#include "console/terminal/ScreenForm.h"

namespace supl {

struct Session;

// Where a price is asked: the prompt at its place and the answer field below it.
struct PricePrompt {
  TextAt prompt;
  Field field;
};

// Asks until the price typed is greater than zero; the price in s.mem().stock.price. A refused
// price clears the screen and leaves "PRICE MUST BE GREATER THAN ZERO" above the prompt.
void AskPrice(Session& s, const PricePrompt& where);

// True when the price lies more than 10 % below the high; never for a stock without weeks, whose
// high is 0.
bool IsFarBelowHigh(float price, float high);

// The bell and the warning line in the notice colours, the high in "###.###" behind the text; the
// colours stay the notice colours.
void WarnFarBelowHigh(Console& con, std::string_view text, float high);

}  // namespace supl
