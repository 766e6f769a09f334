#pragma once
// One ticker of TKRLIST by its record number, for the weekly entry, which takes one ticker per
// restart and so reads only that one record of the list.
#include <string>

namespace supl {
class RecordFiles;
}

namespace supl::stock {

// The number of records of TKRLIST (free slots and 0x00 records included).
long TickerCount(RecordFiles& files);
// Record n of TKRLIST (from 1): its 5 bytes.
std::string ReadListedTicker(RecordFiles& files, long n);

}  // namespace supl::stock
