/*
 * Seals and opens texts and derives keys through mbedTLS. Encrypt builds nonce, ciphertext and tag
 * in one buffer and encodes it as Base64; Decrypt decodes, splits at the same offsets and returns
 * plaintext only after the tag matches. Small wrapper classes own the mbedTLS contexts, so early
 * returns release them.
 */
#include <mbedtls/error.h>
#include <mbedtls/gcm.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <unistd.h>

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/crypto.h"

namespace engine::Crypto {

namespace {

unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Must be given mbedTLS's own return code, since that is what mbedtls_strerror translates; errno
// values would come out as nonsense.
void LogMbedTlsError(const char* what, int code) {
  char text[128];
  mbedtls_strerror(code, text, sizeof text);
  Log::Error(std::string("crypto: ") + what + " (" + text + ")");
}

// AES-256-GCM under one key, freed on every way out.
class AesGcm {
 public:
  // Initialised before anything can fail, so the destructor may free the context even when SetKey
  // failed or never ran.
  AesGcm() { mbedtls_gcm_init(&context_); }
  ~AesGcm() { mbedtls_gcm_free(&context_); }
  // A copied context would share the memory it points to, and both destructors would free it.
  AesGcm(const AesGcm&) = delete;
  AesGcm& operator=(const AesGcm&) = delete;

  // mbedTLS takes the length in bits: 32 * 8 = 256 selects AES-256. Call this before passing get()
  // to a cipher function.
  int SetKey(const Key& key) { return mbedtls_gcm_setkey(&context_, MBEDTLS_CIPHER_ID_AES, key.data(), kKeyBytes * 8); }
  mbedtls_gcm_context* get() { return &context_; }

 private:
  mbedtls_gcm_context context_;
};

class Sha256Hmac {
 public:
  Sha256Hmac() { mbedtls_md_init(&context_); }
  ~Sha256Hmac() { mbedtls_md_free(&context_); }
  Sha256Hmac(const Sha256Hmac&) = delete;
  Sha256Hmac& operator=(const Sha256Hmac&) = delete;

  // The HMAC flag makes mbedTLS allocate the buffers for the keyed hash, which PBKDF2 needs.
  int Setup() { return mbedtls_md_setup(&context_, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), /*hmac=*/1); }
  mbedtls_md_context_t* get() { return &context_; }

 private:
  mbedtls_md_context_t context_;
};

}  // namespace

std::optional<std::string> Encrypt(std::string_view plaintext, const Key& key) {
  if (plaintext.size() > kMaxTextBytes) {
    Log::Error("crypto: text too long to encrypt");
    return std::nullopt;
  }
  try {
    // GCM adds no padding, so the size is known up front: a 5-byte text takes 12 + 5 + 16 = 33
    // bytes, with the tag at offset 17. The pointers below stay valid only while this string is
    // not resized.
    std::string sealed(kNonceBytes + plaintext.size() + kTagBytes, '\0');
    unsigned char* nonce = Bytes(sealed);
    unsigned char* cipher = nonce + kNonceBytes;
    unsigned char* tag = cipher + plaintext.size();
    // The browser's crypto.getRandomValues underneath.
    if (getentropy(nonce, kNonceBytes) != 0) {
      Log::Error("crypto: no random bytes for a nonce");
      return std::nullopt;
    }
    AesGcm gcm;
    int code = gcm.SetKey(key);
    if (code == 0)
      code = mbedtls_gcm_crypt_and_tag(gcm.get(), MBEDTLS_GCM_ENCRYPT, plaintext.size(), nonce, kNonceBytes, nullptr, 0,
                                       Bytes(plaintext), cipher, kTagBytes, tag);
    // Covers both calls, since encryption runs only if setting the key returned 0.
    if (code != 0) {
      LogMbedTlsError("encryption failed", code);
      return std::nullopt;
    }
    return Base64Encode(sealed);
  } catch (const std::exception& e) {
    Log::Error(std::string("crypto: encryption failed: ") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> Decrypt(std::string_view sealedText, const Key& key) {
  // Checked before decoding, so an oversized text costs no allocation.
  if (sealedText.size() > kMaxSealedBytes) return std::nullopt;
  try {
    std::optional<std::string> sealed = Base64Decode(sealedText);
    // Without the size check the subtraction below would wrap around. Exactly 28 bytes is valid:
    // an empty text.
    if (!sealed || sealed->size() < kNonceBytes + kTagBytes) return std::nullopt;
    const std::size_t cipherBytes = sealed->size() - kNonceBytes - kTagBytes;
    const unsigned char* nonce = Bytes(*sealed);
    const unsigned char* cipher = nonce + kNonceBytes;
    const unsigned char* tag = cipher + cipherBytes;

    std::string plaintext(cipherBytes, '\0');
    AesGcm gcm;
    if (int code = gcm.SetKey(key); code != 0) {
      LogMbedTlsError("decryption could not start", code);
      return std::nullopt;
    }
    const int code = mbedtls_gcm_auth_decrypt(gcm.get(), cipherBytes, nonce, kNonceBytes, nullptr, 0, tag, kTagBytes,
                                              cipher, Bytes(plaintext));
    // A failed tag check is what altered text or a wrong key looks like; anything else is
    // mbedTLS itself failing, which is worth a log line.
    if (code == MBEDTLS_ERR_GCM_AUTH_FAILED) return std::nullopt;
    if (code != 0) {
      LogMbedTlsError("decryption failed", code);
      return std::nullopt;
    }
    return plaintext;
  } catch (const std::exception& e) {
    Log::Error(std::string("crypto: decryption failed: ") + e.what());
    return std::nullopt;
  }
}

// Has no failure result: errors are logged and a key of zeros is returned.
Key DeriveKey(std::string_view name, std::string_view salt) {
  Key key{};
  if (name.size() > kMaxTextBytes || salt.size() > kMaxTextBytes) {
    Log::Error("crypto: key name or salt too long");
    return key;
  }
  Sha256Hmac hmac;
  int code = hmac.Setup();
  if (code == 0)
    code = mbedtls_pkcs5_pbkdf2_hmac(hmac.get(), Bytes(name), name.size(), Bytes(salt), salt.size(), kDeriveIterations,
                                     kKeyBytes, key.data());
  if (code != 0) {
    // A zero key opens nothing sealed with a real one.
    LogMbedTlsError("key derivation failed", code);
    // Wipes whatever the failed call may have written, so no partly derived key gets out.
    key.fill(0);
  }
  return key;
}

}  // namespace engine::Crypto
