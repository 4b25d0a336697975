#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `i` and moves `i` past it. Malformed, overlong or
// truncated sequences and surrogates decode as U+FFFD, consuming one byte, so any byte
// string can be drawn.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
