/*
 * Tests sealing text under a derived key and the Base64 form it is carried in. A key comes from a
 * name and a salt, Encrypt turns text into Base64 holding nonce, ciphertext and tag, and Decrypt
 * returns the text or nullopt. The tests pin sizes and known values, and check that changed input
 * is refused instead of yielding wrong text.
 */
#include "engine/storage/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Crypto::Key;

TEST(Crypto, RoundTripsAndEachEncryptionDiffers) {
  const Key key = Crypto::DeriveKey("level", "salt");
  // The explicit length of 8 keeps the leading zero byte, at which a plain C string would end.
  const std::vector<std::string> texts = {"", "12", std::string("\0binary\xff", 8), std::string(5000, 'z')};
  for (const std::string& text : texts) {
    auto sealed = Crypto::Encrypt(text, key);
    ASSERT_TRUE(sealed);
    // Base64 turns each started group of three bytes into four characters: 10 bytes give (10 + 2)
    // / 3 * 4 = 16.
    EXPECT_EQ(sealed->size(), (Crypto::kNonceBytes + text.size() + Crypto::kTagBytes + 2) / 3 * 4);
    EXPECT_EQ(Crypto::Decrypt(*sealed, key), text);
    auto again = Crypto::Encrypt(text, key);
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *sealed) << "a fresh nonce every time";
    EXPECT_EQ(Crypto::Decrypt(*again, key), text);
  }
}

TEST(Crypto, AnyDamageOrTheWrongKeyFailsToOpen) {
  const Key key = Crypto::DeriveKey("coins", "salt");
  const std::string sealed = *Crypto::Encrypt("1500", key);
  const std::string raw = *Crypto::Base64Decode(sealed);
  // Flips one bit in the raw bytes and encodes them again, so the text stays valid Base64 and the
  // refusal has to come from the decryption.
  auto flipped = [&](size_t at) {
    std::string bytes = raw;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return Crypto::Base64Encode(bytes);
  };
  const struct {
    const char* what;
    std::string text;
    Key key;
  } cases[] = {
      {"flipped nonce byte", flipped(0), key},
      {"flipped ciphertext byte", flipped(Crypto::kNonceBytes), key},
      {"flipped tag byte", flipped(raw.size() - 1), key},
      {"truncated by one byte", Crypto::Base64Encode(raw.substr(0, raw.size() - 1)), key},
      {"truncated text", sealed.substr(0, sealed.size() - 4), key},
      {"shorter than nonce and tag", Crypto::Base64Encode(raw.substr(0, Crypto::kNonceBytes + Crypto::kTagBytes - 1)),
       key},
      {"empty", "", key},
      {"not Base64", "!!!!not*base64??", key},
      {"Base64 with a space", sealed.substr(0, 4) + " " + sealed.substr(5), key},
      {"wrong length for Base64", sealed + "A", key},
      {"wrong key", sealed, Crypto::DeriveKey("gems", "salt")},
  };
  for (const auto& c : cases) EXPECT_EQ(Crypto::Decrypt(c.text, c.key), std::nullopt) << c.what;
}

TEST(Crypto, KeyDerivationIsDeterministicAndDependsOnNameAndSalt) {
  const Key a = Crypto::DeriveKey("level", "salt-1");
  EXPECT_EQ(a, Crypto::DeriveKey("level", "salt-1"));
  EXPECT_NE(a, Crypto::DeriveKey("level2", "salt-1"));
  EXPECT_NE(a, Crypto::DeriveKey("level", "salt-2"));
  // Pinned, so a change of parameters (which would make every saved value unreadable) shows.
  // PBKDF2-HMAC-SHA256("password", "salt", 2000 rounds, 32 bytes).
  const Key pinned = Crypto::DeriveKey("password", "salt");
  EXPECT_EQ(Crypto::Base64Encode(std::string(pinned.begin(), pinned.end())),
            "kgmgyQJD6IuJSI+ZzX6gEMJEzHqdS/ZcFX8tj2QuuVI=");
}

TEST(Crypto, Base64IsStandardAndStrict) {
  // The last pair needs the character '/', which sets the standard alphabet apart from the URL one
  // with '-' and '_'.
  const std::pair<std::string, std::string> known[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(Crypto::Base64Encode(bytes), text);
    EXPECT_EQ(Crypto::Base64Decode(text), bytes) << text;
  }
  // "Zh==" and "Zm9=" have the right length and alphabet, but the spare bits before the padding
  // aren't zero. Accepting them would give the same bytes more than one spelling.
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zh==", "Zm9=", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Zm-v"}) {
    EXPECT_EQ(Crypto::Base64Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace engine
