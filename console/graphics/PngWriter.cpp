/*
 * Encodes the picture in memory through libpng. EncodePng hands libpng a string to append to,
 * writes the header and palette, then packs and writes the rows from top to bottom. WritePngFile
 * passes the finished bytes on to replace a file.
 */
#include "console/graphics/PngWriter.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "console/files/FileReplace.h"
#include "console/graphics/EgaPalette.h"

namespace supl {

namespace {

// The io pointer is the string that EncodePng registered with png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// Given a null flush function, libpng would fall back to its default, which treats the io pointer
// as a FILE.
void FlushNothing(png_structp) {}

// libpng requires that its error callback does not return; throwing meets that.
[[noreturn]] void OnPngError(png_structp, png_const_charp message) { throw std::runtime_error(message); }

void OnPngWarning(png_structp, png_const_charp) {}

// Two pixels a byte, the left one in the high four bits.
std::vector<png_byte> PackedRow(const Framebuffer& picture, int y) {
  // Pixels 1 and 15 pack to 0x1F. This relies on Framebuffer keeping every pixel within 0 to 15,
  // as a larger value would spill into its neighbour's bits.
  const std::uint8_t* pixels = picture.row(y);
  std::vector<png_byte> packed(Framebuffer::kWidth / 2);
  for (std::size_t i = 0; i < packed.size(); ++i)
    packed[i] = static_cast<png_byte>((pixels[2 * i] << 4) | pixels[2 * i + 1]);
  return packed;
}

// libpng reports failures through its error callback, which throws here; the write struct is
// freed on every way out.
class PngWriteStruct {
 public:
  PngWriteStruct() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png_ == nullptr) throw std::runtime_error("out of memory for the PNG encoder");
    info_ = png_create_info_struct(png_);
    if (info_ == nullptr) {
      // A constructor that throws gets no destructor call, so the write struct is freed by hand
      // here.
      png_destroy_write_struct(&png_, nullptr);
      throw std::runtime_error("out of memory for the PNG encoder");
    }
  }
  ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }
  PngWriteStruct(const PngWriteStruct&) = delete;
  PngWriteStruct& operator=(const PngWriteStruct&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

std::string EncodePng(const Framebuffer& picture) {
  // Declared before the writer so that it outlives the struct that holds its address.
  std::string out;
  PngWriteStruct writer;
  png_set_write_fn(writer.png(), &out, AppendToString, FlushNothing);
  png_set_IHDR(writer.png(), writer.info(), Framebuffer::kWidth, Framebuffer::kHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Pixels are stored as palette indexes, so the entries must stay in colour number order.
  std::array<png_color, kEgaPalette.size()> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = png_color{kEgaPalette[i].red, kEgaPalette[i].green, kEgaPalette[i].blue};
  png_set_PLTE(writer.png(), writer.info(), palette.data(), static_cast<int>(palette.size()));
  // The header and palette must be written before the first row.
  png_write_info(writer.png(), writer.info());
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    std::vector<png_byte> row = PackedRow(picture, y);
    png_write_row(writer.png(), row.data());
  }
  png_write_end(writer.png(), nullptr);
  return out;
}

void WritePngFile(const std::filesystem::path& path, const Framebuffer& picture) {
  // Encoding finishes before ReplaceFile is called, so a failure in it leaves the existing file
  // untouched.
  ReplaceFile(path, EncodePng(picture));
}

}  // namespace supl
