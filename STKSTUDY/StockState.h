#pragma once
// The values this subsystem keeps in program memory (reset by every restart).

namespace supl {

struct StockState {};

}  // namespace supl
