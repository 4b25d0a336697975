#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The stb_image this game is built on (Debian's 2.27) writes past its Huffman tables when a
// JPEG's table lists more than 256 codes, and it reads tables even for the header alone. This
// walks the JPEG's segments the way that decoder does and returns why a table would overrun,
// or an empty string when every table fits. Not a JPEG check otherwise: the decoder reports
// every other fault itself.
std::string JpegTableOverrun(const uint8_t* data, size_t size);

}  // namespace engine
