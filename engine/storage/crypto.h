#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Authenticated encryption of short texts (settings values): OpenSSL on the desktop,
// mbedTLS in the browser, one sealed format for both.
//
// A sealed text is Base64 (standard alphabet, '=' padding, no line breaks) of
//   nonce (12 random bytes, new for every call) || AES-256-GCM ciphertext || tag (16 bytes).
// Opening checks the tag, so any change to the text, or the wrong key, is detected.
//
// Keys are derived with PBKDF2-HMAC-SHA256 from (name, salt), kDeriveIterations rounds,
// 32 bytes. Derivation is deterministic: the same name and salt always give the same key,
// so callers may cache keys by name. Keys come from values the program holds, so this keeps
// casual edits out of a settings file; it is not a secret from someone who reads the binary.
namespace Crypto {

inline constexpr std::size_t kKeyBytes = 32;
inline constexpr std::size_t kNonceBytes = 12;
inline constexpr std::size_t kTagBytes = 16;
inline constexpr int kDeriveIterations = 2000;
// Far above any settings value, far below INT_MAX, which the cipher libraries' lengths
// must fit in.
inline constexpr std::size_t kMaxTextBytes = 64u << 20;
inline constexpr std::size_t kMaxSealedBytes = (kNonceBytes + kMaxTextBytes + kTagBytes + 2) / 3 * 4;

using Key = std::array<std::uint8_t, kKeyBytes>;

// Neither throws, whatever the input. Texts over 64 MiB are refused.
//
// Nullopt only when the system cannot supply random bytes or the cipher library fails (logged), or
// for a text over the limit.
std::optional<std::string> Encrypt(std::string_view plaintext, const Key& key);
// Nullopt for bad Base64, a text too short to hold nonce and tag, a failed
// authentication (altered text, wrong key), or a text over the limit; the cipher library failing
// before the check is logged.
std::optional<std::string> Decrypt(std::string_view sealed, const Key& key);

Key DeriveKey(std::string_view name, std::string_view salt);

std::string Base64Encode(std::string_view bytes);
// Strict: only the canonical encoding is accepted (length a multiple of 4, padding only at
// the end, unused bits zero, no whitespace).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Crypto

}  // namespace engine
