/*
 * Turns the picture into PNG, then base64, then a string of escape sequences that first deletes
 * the old image of the same id and then sends the new one in chunks.
 */
#include "console/graphics/KittyEncoder.h"

#include <string_view>

#include "console/graphics/PngWriter.h"

namespace supl {

namespace {

// The protocol's largest chunk of base64 data in one escape sequence.
constexpr std::size_t kChunkSize = 4096;

// Three bytes become four digits of six bits each. A last group of one byte gives two digits and
// "==", one of two bytes gives three digits and "=".
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

// The ';' is written only when a payload follows, so a delete consists of control keys alone.
std::string Command(std::string_view control, std::string_view payload) {
  std::string out = "\033_G";
  out += control;
  if (!payload.empty()) {
    out += ';';
    out += payload;
  }
  out += "\033\\";
  return out;
}

}  // namespace

std::string EncodeKitty(const Framebuffer& picture, int imageId) {
  const std::string data = Base64(EncodePng(picture));
  // f=100: PNG; C=1: the cursor stays; c, r: the cells covered; q=2: no reply, ever.
  const std::string placement = "a=T,f=100,q=2,C=1,i=" + std::to_string(imageId) +
                                ",c=" + std::to_string(graphics::kTextColumns) +
                                ",r=" + std::to_string(graphics::kTextRows);
  std::string out = KittyDelete(imageId);
  for (std::size_t offset = 0; offset < data.size(); offset += kChunkSize) {
    // The flag m=1 announces another chunk and m=0 ends the image. Data of 10000 digits goes out
    // as 4096, 4096 and 1808, flagged 1, 1, 0; only the first chunk carries the placement.
    const bool more = offset + kChunkSize < data.size();
    const std::string control = (offset == 0 ? placement + "," : std::string("q=2,")) + "m=" + (more ? "1" : "0");
    out += Command(control, std::string_view(data).substr(offset, kChunkSize));
  }
  return out;
}

std::string KittyDelete(int imageId) { return Command("a=d,d=I,q=2,i=" + std::to_string(imageId), {}); }

}  // namespace supl
