// suplprog chart: the price chart of a stock drawn by the chart program into a console with no
// terminal, and written as the PNG of --chart-png.
#include "STKSTUDY/StockCommands.h"

namespace supl::stock {

int ChartCommand(CommandIo& io, const ChartOptions&) {
  io.tell("chart: not yet");
  return kCommandRefused;
}

}  // namespace supl::stock
