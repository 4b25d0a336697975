// The sealing of settings values. Opening any text either fails or gives back what was
// sealed; Base64 is strict, so a text that decodes is the one encoding of its bytes; and
// whatever is sealed opens again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/crypto.h"
#include "fuzz/fuzz_check.h"

namespace Crypto = engine::Crypto;

namespace {

const Crypto::Key& FuzzKey() {
  static const Crypto::Key key = Crypto::DeriveKey("coins", "fuzz-salt");
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (std::optional<std::string> decoded = Crypto::Base64Decode(bytes)) FUZZ_CHECK(Crypto::Base64Encode(*decoded) == bytes);
  FUZZ_CHECK(Crypto::Base64Decode(Crypto::Base64Encode(bytes)) == std::string(bytes));

  // Random text almost never authenticates; when it does not, nothing comes out.
  std::optional<std::string> opened = Crypto::Decrypt(bytes, FuzzKey());
  if (opened) FUZZ_CHECK(Crypto::Encrypt(*opened, FuzzKey()).has_value());

  std::optional<std::string> sealed = Crypto::Encrypt(bytes, FuzzKey());
  FUZZ_CHECK(sealed.has_value());
  FUZZ_CHECK(Crypto::Decrypt(*sealed, FuzzKey()) == std::string(bytes));
  // One flipped character of a sealed text never opens.
  if (!sealed->empty()) {
    std::string altered = *sealed;
    altered[size % altered.size()] ^= 0x01;
    FUZZ_CHECK(!Crypto::Decrypt(altered, FuzzKey()).has_value());
  }
  return 0;
}
