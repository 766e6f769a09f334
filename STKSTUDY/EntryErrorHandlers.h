#pragma once
// The error handlers of the two price-entry programs. Both end in the stock timer menu rather than
// the home screen, so that the next stock or week can be entered at once; the weeks written before
// the error stay in their files.

namespace supl {

struct Session;

// The weekly entry of several stocks: "UNKNOWN ERROR" at the top left; COUNTER keeps its last
// written value.
void ArmWeeklyEntryErrorHandler(Session& s);
// The data entry program and its entry of many weeks: "UNKNOWN ERROR", or the out-of-memory
// notice.
void ArmDataEntryErrorHandler(Session& s);

}  // namespace supl
