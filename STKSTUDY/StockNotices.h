#pragma once
// Notices the stock programs share.
#include <string_view>

#include "console/terminal/ScreenForm.h"

namespace supl {

struct Session;

// A stock whose price file is missing or empty: "FILE DOES NOT EXIST OR HAS NO DATA", Enter, and
// back to the stock timer menu through a restart.
[[noreturn]] void NoDataToStockTimerMenu(Session& s);

// Another program (this one in another terminal, an import) keeps the data directory's change
// lock past the wait: the change was not made.
inline constexpr TextAt kFilesInUseNotice{10, 12, "THE FILES ARE IN USE BY ANOTHER PROGRAM - NOTHING CHANGED"};
// Another program runs an entry program on the same data directory.
inline constexpr TextAt kEntryRunningNotice{10, 21, "DATA ENTRY IS RUNNING IN ANOTHER PROGRAM"};
// The week a correction or a deletion was about was changed, moved or removed meanwhile.
inline constexpr TextAt kWeekChangedNotice{10, 13, "THE RECORD WAS CHANGED BY ANOTHER PROGRAM - NOTHING DONE"};
// A stock of the weekly pass was erased while its price was asked.
inline constexpr TextAt kNoLongerListedNotice{10, 11, "THE STOCK IS NO LONGER IN THE TICKER LIST - PRICE NOT STORED"};

// The refusal of a change whose week changed meanwhile: the notice, then the stock timer menu.
[[noreturn]] void WeekChangedToStockTimerMenu(Session& s);

// A change that could not get the lock (error 70): the notice, then the stock timer menu.
[[noreturn]] void FilesInUseToStockTimerMenu(Session& s);

// An error handler's message for about `seconds`; for any error but the printer's, the stock the
// weekly pass or the summary report was working on is named two rows below it.
void ShowFailure(Session& s, const TextAt& message, int errorCode, int seconds = 2);

// A number of weeks below 1 leaves no window of weeks to average.
inline constexpr std::string_view kTooFewWeeksNotice = "THE NUMBER OF WEEKS MUST BE 1 OR MORE";

}  // namespace supl
