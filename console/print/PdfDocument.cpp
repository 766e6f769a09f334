#include "console/print/PdfDocument.h"

#include <dlfcn.h>
#include <hpdf.h>

#include <stdexcept>

#include "console/base/Cp437.h"

namespace supl {

namespace {

constexpr double kFontPoints = 10;
constexpr double kColumnPoints = 6;  // 12 characters an inch
constexpr double kLinePoints = 12;   // 6 lines an inch
// The printable area starts a quarter of an inch from the left edge of the sheet, and a line's
// baseline stands three quarters of the line below its top, as on a PCL printer.
constexpr double kPrintableLeft = 18;
constexpr double kBaselineDrop = 9;

// The functions of libharu that the PDF needs, looked up once in the shared library.
struct Haru {
  decltype(&HPDF_New) newDoc;
  decltype(&HPDF_Free) freeDoc;
  decltype(&HPDF_GetError) error;
  decltype(&HPDF_SetCompressionMode) setCompression;
  decltype(&HPDF_SetInfoAttr) setInfo;
  decltype(&HPDF_GetFont) font;
  decltype(&HPDF_AddPage) addPage;
  decltype(&HPDF_Page_SetWidth) setWidth;
  decltype(&HPDF_Page_SetHeight) setHeight;
  decltype(&HPDF_Page_BeginText) beginText;
  decltype(&HPDF_Page_EndText) endText;
  decltype(&HPDF_Page_SetFontAndSize) setFont;
  decltype(&HPDF_Page_TextOut) textOut;
  decltype(&HPDF_SaveToStream) save;
  decltype(&HPDF_GetStreamSize) streamSize;
  decltype(&HPDF_ReadFromStream) read;
};

template <typename Function>
void Find(void* library, const char* name, Function& function) {
  void* symbol = ::dlsym(library, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("the PDF library has no ") + name);
  function = reinterpret_cast<Function>(symbol);
}

Haru LoadHaru() {
  void* library = ::dlopen(SUPLPROG_PDF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(std::string("the PDF library is missing: ") + ::dlerror());
  Haru haru{};
  Find(library, "HPDF_New", haru.newDoc);
  Find(library, "HPDF_Free", haru.freeDoc);
  Find(library, "HPDF_GetError", haru.error);
  Find(library, "HPDF_SetCompressionMode", haru.setCompression);
  Find(library, "HPDF_SetInfoAttr", haru.setInfo);
  Find(library, "HPDF_GetFont", haru.font);
  Find(library, "HPDF_AddPage", haru.addPage);
  Find(library, "HPDF_Page_SetWidth", haru.setWidth);
  Find(library, "HPDF_Page_SetHeight", haru.setHeight);
  Find(library, "HPDF_Page_BeginText", haru.beginText);
  Find(library, "HPDF_Page_EndText", haru.endText);
  Find(library, "HPDF_Page_SetFontAndSize", haru.setFont);
  Find(library, "HPDF_Page_TextOut", haru.textOut);
  Find(library, "HPDF_SaveToStream", haru.save);
  Find(library, "HPDF_GetStreamSize", haru.streamSize);
  Find(library, "HPDF_ReadFromStream", haru.read);
  return haru;
}

// Loaded once; a library that cannot be loaded is tried again at the next report.
const Haru& Library() {
  static const Haru haru = LoadHaru();
  return haru;
}

// The font's WinAnsi encoding has the Latin-1 letters of the code page; the others print as "?".
std::string WinAnsiText(const std::string& cp437) {
  std::string text;
  for (const char c : cp437) {
    const char32_t code = Cp437ToUnicode(static_cast<unsigned char>(c));
    text += code < 0x7f || (code >= 0xa0 && code <= 0xff) ? static_cast<char>(code) : '?';
  }
  return text;
}

class Document {
 public:
  explicit Document(const Haru& haru) : haru_(haru), doc_(haru.newDoc(nullptr, nullptr)) {
    if (doc_ == nullptr) throw std::runtime_error("the PDF library could not start a document");
  }
  ~Document() { haru_.freeDoc(doc_); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  void write(const std::vector<PrintedPage>& pages, Paper paper, const std::string& title) {
    haru_.setCompression(doc_, HPDF_COMP_ALL);
    haru_.setInfo(doc_, HPDF_INFO_CREATOR, "suplprog");
    if (!title.empty()) haru_.setInfo(doc_, HPDF_INFO_TITLE, title.c_str());
    HPDF_Font font = haru_.font(doc_, "Courier", "WinAnsiEncoding");
    const PaperSize size = SizeOf(paper);
    for (const PrintedPage& sheet : pages) {
      HPDF_Page page = haru_.addPage(doc_);
      haru_.setWidth(page, static_cast<HPDF_REAL>(size.widthPoints));
      haru_.setHeight(page, static_cast<HPDF_REAL>(size.heightPoints));
      haru_.beginText(page);
      haru_.setFont(page, font, static_cast<HPDF_REAL>(kFontPoints));
      for (std::size_t row = 0; row < sheet.lines.size(); ++row) writeLine(page, sheet, row, size);
      haru_.endText(page);
    }
    if (haru_.error(doc_) != HPDF_OK) fail("could not lay out the pages");
  }

  std::string bytes() {
    if (haru_.save(doc_) != HPDF_OK) fail("could not write the document");
    std::string pdf(haru_.streamSize(doc_), '\0');
    HPDF_UINT32 length = static_cast<HPDF_UINT32>(pdf.size());
    const HPDF_STATUS status = haru_.read(doc_, reinterpret_cast<HPDF_BYTE*>(pdf.data()), &length);
    if (status != HPDF_OK && status != HPDF_STREAM_EOF) fail("could not read the document back");
    pdf.resize(length);
    return pdf;
  }

 private:
  // Each word of a line stands at its own column, so that a reader of the text finds the blanks
  // between words where the printer left them.
  void writeLine(HPDF_Page page, const PrintedPage& sheet, std::size_t row, const PaperSize& size) {
    const std::string& line = sheet.lines[row];
    const double y = size.heightPoints - (sheet.topMargin + static_cast<double>(row)) * kLinePoints - kBaselineDrop;
    for (std::size_t start = line.find_first_not_of(' '); start != std::string::npos;) {
      const std::size_t end = std::min(line.find(' ', start), line.size());
      const double x = kPrintableLeft + (sheet.leftMargin + static_cast<double>(start)) * kColumnPoints;
      haru_.textOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                    WinAnsiText(line.substr(start, end - start)).c_str());
      start = line.find_first_not_of(' ', end);
    }
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("the PDF library " + what + " (error " + std::to_string(haru_.error(doc_)) + ")");
  }

  const Haru& haru_;
  HPDF_Doc doc_;
};

}  // namespace

std::string PdfOfPages(const std::vector<PrintedPage>& pages, Paper paper, const std::string& title) {
  Document document(Library());
  document.write(pages, paper, title);
  return document.bytes();
}

}  // namespace supl
