#include "engine/storage/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace engine::Crypto {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// OpenSSL's lengths are ints.
static_assert(kMaxSealedBytes < static_cast<std::size_t>(INT_MAX));

// Logs what OpenSSL says went wrong and clears its queue, so a later call does not find
// this failure's leftovers.
void LogOpenSslError(const char* what) {
  std::string message = std::string("crypto: ") + what;
  if (unsigned long code = ERR_get_error(); code != 0) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    message += std::string(" (") + text + ")";
  }
  ERR_clear_error();
  Log::Error(message);
}

}  // namespace

std::optional<std::string> Encrypt(std::string_view plaintext, const Key& key) {
  if (plaintext.size() > kMaxTextBytes) {
    Log::Error("crypto: text too long to encrypt");
    return std::nullopt;
  }
  try {
    std::string sealed(kNonceBytes + plaintext.size() + kTagBytes, '\0');
    unsigned char* nonce = Bytes(sealed);
    unsigned char* cipher = nonce + kNonceBytes;
    unsigned char* tag = cipher + plaintext.size();
    if (RAND_bytes(nonce, static_cast<int>(kNonceBytes)) != 1) {
      LogOpenSslError("no random bytes for a nonce");
      return std::nullopt;
    }
    CipherContext ctx = NewContext();
    int written = 0;
    int finalWritten = 0;
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), cipher, &written, Bytes(plaintext), static_cast<int>(plaintext.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), cipher + written, &finalWritten) == 1 &&
        static_cast<std::size_t>(written + finalWritten) == plaintext.size() &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag) == 1;
    if (!ok) {
      LogOpenSslError("encryption failed");
      return std::nullopt;
    }
    return Base64Encode(sealed);
  } catch (const std::exception& e) {
    Log::Error(std::string("crypto: encryption failed: ") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> Decrypt(std::string_view sealedText, const Key& key) {
  // A sealed settings value is at most a few kilobytes; the limit also keeps every length
  // below what OpenSSL's int arguments hold.
  if (sealedText.size() > kMaxSealedBytes) return std::nullopt;
  try {
    std::optional<std::string> sealed = Base64Decode(sealedText);
    if (!sealed || sealed->size() < kNonceBytes + kTagBytes) return std::nullopt;
    const std::size_t cipherBytes = sealed->size() - kNonceBytes - kTagBytes;
    unsigned char* nonce = Bytes(*sealed);
    unsigned char* cipher = nonce + kNonceBytes;
    unsigned char* tag = cipher + cipherBytes;

    std::string plaintext(cipherBytes, '\0');
    CipherContext ctx = NewContext();
    // Everything up to the tag check fails only when OpenSSL itself does, which is worth a
    // log line; a failed tag check is what altered text or a wrong key looks like.
    const bool ready =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1;
    int written = 0;
    const bool fed =
        ready && EVP_DecryptUpdate(ctx.get(), Bytes(plaintext), &written, cipher, static_cast<int>(cipherBytes)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag) == 1;
    if (!fed) {
      LogOpenSslError("decryption could not start");
      return std::nullopt;
    }
    int finalWritten = 0;
    // Final checks the tag: only here do we learn whether the text is authentic.
    const bool authentic = EVP_DecryptFinal_ex(ctx.get(), Bytes(plaintext) + written, &finalWritten) == 1 &&
                           static_cast<std::size_t>(written + finalWritten) == cipherBytes;
    ERR_clear_error();
    if (!authentic) return std::nullopt;
    return plaintext;
  } catch (const std::exception& e) {
    Log::Error(std::string("crypto: decryption failed: ") + e.what());
    return std::nullopt;
  }
}

Key DeriveKey(std::string_view name, std::string_view salt) {
  Key key{};
  if (name.size() > kMaxTextBytes || salt.size() > kMaxTextBytes) {
    Log::Error("crypto: key name or salt too long");
    return key;
  }
  if (PKCS5_PBKDF2_HMAC(name.data(), static_cast<int>(name.size()), Bytes(salt), static_cast<int>(salt.size()),
                        kDeriveIterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1) {
    // OpenSSL fails here only when it cannot allocate; a zero key then opens nothing sealed
    // with a real one.
    LogOpenSslError("key derivation failed");
    key.fill(0);
  }
  return key;
}

}  // namespace engine::Crypto
