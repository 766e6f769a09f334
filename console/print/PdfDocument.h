#pragma once
// The sheets of a report as a PDF: each sheet a page of the paper size, its lines in Courier of 10
// points (12 characters an inch, one of the PDF's standard fonts, so nothing is embedded) at 6
// lines an inch, where the printer would have put them, as text that can be searched and copied.
#include <string>
#include <vector>

#include "console/print/PrintedPages.h"

namespace supl {

// The whole PDF file. The PDF library is loaded the first time a report needs it, so that a
// program that prints no PDF never maps it. Throws std::runtime_error naming what failed.
std::string PdfOfPages(const std::vector<PrintedPage>& pages, Paper paper, const std::string& title);

}  // namespace supl
