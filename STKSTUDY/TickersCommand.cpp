// suplprog tickers: the stocks of TKRLIST, one a line, in list order.
#include "STKSTUDY/CommandFiles.h"
#include "STKSTUDY/StockCommands.h"

namespace supl::stock {

int TickersCommand(CommandIo& io) {
  StockDirectory directory(io.root);
  for (const std::string& ticker : directory.listedStocks()) io.out += ticker + "\n";
  return kCommandDone;
}

}  // namespace supl::stock
