/*
 * Converts bytes to standard Base64 text and back. Encoding packs three bytes into a 24-bit number
 * and cuts it into four 6-bit digits; decoding rebuilds that number and refuses text the encoder
 * would not have produced. No state is kept between calls.
 */
#include "engine/storage/crypto.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::Crypto {

namespace {

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for '=' too, so padding anywhere but the counted end makes Base64Decode fail.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = (std::uint32_t{Bytes(bytes)[i]} << 16) | (std::uint32_t{Bytes(bytes)[i + 1]} << 8) |
                      std::uint32_t{Bytes(bytes)[i + 2]};
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One or two bytes are left over; missing ones count as zero. The single byte 0x41 gives n =
  // 0x410000, digits 16 and 16, so "QQ==".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t n = std::uint32_t{Bytes(bytes)[i]} << 16;
    if (rest == 2) n |= std::uint32_t{Bytes(bytes)[i + 1]} << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const std::size_t digits = last ? 4 - padding : 4;
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Padded places feed in zeros, so n always spans 24 bits and the shifts below hold for short
      // groups. "QR==" gives 0x411000, whose low 16 bits are not zero, and is refused.
      int s = k < digits ? Sextet(text[i + k]) : 0;
      if (s < 0) return std::nullopt;
      n = (n << 6) | static_cast<std::uint32_t>(s);
    }
    // The unused low bits of a padded group must be zero, so each byte string has one text.
    if ((padding == 1 && last && (n & 0xFF) != 0) || (padding == 2 && last && (n & 0xFFFF) != 0)) return std::nullopt;
    out += static_cast<char>((n >> 16) & 0xFF);
    if (digits >= 3) out += static_cast<char>((n >> 8) & 0xFF);
    if (digits == 4) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

}  // namespace engine::Crypto
