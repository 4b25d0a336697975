#include "engine/render/jpeg_tables.h"

namespace engine {

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kHuffmanTables = 0xC4;
// A table holds at most this many codes (16 lengths of up to 255 codes each could say more).
constexpr int kMostCodes = 256;

bool StandsAlone(uint8_t marker) {
  // Stuffed zero, restart markers and TEM carry no length; neither do the image bounds.
  return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7) || marker == kStartOfImage;
}

// The tables of a DHT segment whose length field says `length`: each a class/slot byte, 16
// code counts, then the codes. The decoder reads a whole table header even where the
// segment's length has run out (bytes past the end of the file read as 0), so this does too.
std::string CheckTables(const uint8_t* data, size_t size, size_t at, size_t length) {
  auto byte = [&](size_t i) -> int { return i < size ? data[i] : 0; };
  for (long left = static_cast<long>(length) - 2; left > 0;) {
    int codes = 0;
    for (size_t i = 1; i <= 16; ++i) codes += byte(at + i);
    if (codes > kMostCodes)
      return "a JPEG Huffman table lists " + std::to_string(codes) + " codes (at most " + std::to_string(kMostCodes) +
             ")";
    at += 17 + static_cast<size_t>(codes);
    left -= 17 + codes;
  }
  return {};
}

}  // namespace

std::string JpegTableOverrun(const uint8_t* data, size_t size) {
  // Between segments (and in the coded data after a scan's header) only a marker byte
  // followed by a code means anything; everything else is skipped, as the decoder does.
  size_t at = 2;
  while (at + 1 < size) {
    if (data[at] != kMarker) {
      ++at;
      continue;
    }
    size_t code = at + 1;
    while (code < size && data[code] == kMarker) ++code;  // fill bytes
    if (code >= size) break;
    const uint8_t marker = data[code];
    at = code + 1;
    if (marker == kEndOfImage) break;
    if (StandsAlone(marker)) continue;
    if (at + 2 > size) break;
    const size_t length = static_cast<size_t>(data[at]) << 8 | data[at + 1];
    if (length < 2) break;
    if (marker == kHuffmanTables)
      if (std::string why = CheckTables(data, size, at + 2, length); !why.empty()) return why;
    at += length;
  }
  return {};
}

}  // namespace engine
