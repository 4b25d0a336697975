/*
 * Keeps painted pictures as files, so that a picture is painted again only if no usable entry is
 * found. LoadOrPaint looks for an entry by key, painter version and size, and otherwise paints and
 * stores. EncodeArtEntry and DecodeArtEntry define the byte layout and must change together; the
 * decoder checks every length before it reads by it. The cache in use is a shared pointer behind a
 * mutex, which Current and SetCurrent read and replace.
 */
#include "engine/storage/art_cache.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

// An entry: the header, the key, then the pixels, rows top to bottom, straight RGBA.
//   0  "ZART"
//   4  format of the entry (kFormat)
//   8  version of the painting code
//  12  width, 16 height, 20 length of the key (all little-endian 32-bit)
//  24  checksum of the key and the pixels (64-bit)
//  32  the key, then the pixels
constexpr char kMagic[4] = {'Z', 'A', 'R', 'T'};
constexpr uint32_t kFormat = 1;
constexpr size_t kHeaderBytes = 32;
constexpr size_t kMaxKeyBytes = 1024;
// The largest entry that can be valid, which caps what a load reads from disk.
constexpr size_t kMaxEntryBytes = kHeaderBytes + kMaxKeyBytes + static_cast<size_t>(Texture::kMaxPixels) * 4;
// Readable part of a file name; the hash after it tells keys apart.
constexpr size_t kMaxNameChars = 64;

// Lowest byte first by shifting, so the layout does not depend on the machine: 1 is written as 01
// 00 00 00.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint64_t Get(std::string_view bytes, size_t at, int size) {
  uint64_t v = 0;
  // The cast to uint8_t keeps bytes above 127 from being sign-extended into the higher bits.
  // Callers check that at + size lies within bytes.
  for (int i = 0; i < size; ++i) v |= uint64_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
  return v;
}

// Eight bytes a step: a damaged entry is caught for a few milliseconds of a megapixel.
uint64_t Checksum(std::string_view key, const uint8_t* pixels, size_t size) {
  // Both lengths go into the start value, so the split between key and pixels counts too.
  uint64_t h = 0x243F6A8885A308D3ull ^ (key.size() * 0x9E3779B97F4A7C15ull) ^ size;
  auto mix = [&h](uint64_t word) {
    h ^= word;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
  };
  for (char c : key) mix(static_cast<uint8_t>(c));
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    // memcpy because the pixels follow a key of any length and may not be aligned for a 64-bit
    // read.
    std::memcpy(&word, pixels + i, 8);
    mix(word);
  }
  for (; i < size; ++i) mix(pixels[i]);
  return h;
}

// The result is part of the file name, so changing this function would orphan every entry already
// kept.
uint64_t NameHash(std::string_view key) {
  uint64_t h = 14695981039346656037ull;
  for (char c : key) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// The decoder passes 32-bit values held in 64 bits, so the product cannot overflow.
bool WithinLimits(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= Texture::kMaxSide && height <= Texture::kMaxSide &&
         width * height <= static_cast<uint64_t>(Texture::kMaxPixels);
}

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const ArtCache>& CurrentCache() {
  static std::shared_ptr<const ArtCache> cache = std::make_shared<ArtCache>();
  return cache;
}

}  // namespace

std::string EncodeArtEntry(std::string_view key, uint32_t version, const Image& image) {
  const std::vector<uint8_t>& pixels = image.bytes();
  std::string out;
  out.reserve(kHeaderBytes + key.size() + pixels.size());
  // Six fields of 4 bytes and one of 8 make up the 32 bytes of kHeaderBytes.
  out.append(kMagic, sizeof kMagic);
  Put32(out, kFormat);
  Put32(out, version);
  Put32(out, static_cast<uint32_t>(image.width()));
  Put32(out, static_cast<uint32_t>(image.height()));
  Put32(out, static_cast<uint32_t>(key.size()));
  Put64(out, Checksum(key, pixels.data(), pixels.size()));
  out.append(key);
  out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  return out;
}

// There are three outcomes: a picture; nothing with an empty why, when the entry is sound so far
// but not the one asked for; nothing with a reason, when it is damaged.
std::optional<Image> DecodeArtEntry(std::string_view bytes, std::string_view key, uint32_t version, int width,
                                    int height, std::string* why) {
  why->clear();
  auto damaged = [why](std::string reason) -> std::optional<Image> {
    *why = std::move(reason);
    return std::nullopt;
  };
  if (bytes.size() < kHeaderBytes) return damaged("shorter than its header");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return damaged("not a picture entry");
  if (Get(bytes, 4, 4) != kFormat) return damaged("an entry of an unknown format");
  const uint64_t keyBytes = Get(bytes, 20, 4);
  // Must come before the substr and the pixel offset below, which rely on this length.
  if (keyBytes > kMaxKeyBytes || bytes.size() < kHeaderBytes + keyBytes) return damaged("its key is cut short");
  // Another key under the same file name, or another version of the painters: not damaged,
  // only not what was asked for.
  if (bytes.substr(kHeaderBytes, keyBytes) != key || Get(bytes, 8, 4) != version) return std::nullopt;
  const uint64_t w = Get(bytes, 12, 4), h = Get(bytes, 16, 4);
  // Checked before the size is used, so a damaged header cannot ask for a huge allocation.
  if (!WithinLimits(w, h)) return damaged("a picture of " + std::to_string(w) + "x" + std::to_string(h));
  // Width and height both 0 accept any size; otherwise both must match.
  if ((width || height) && (w != static_cast<uint64_t>(width) || h != static_cast<uint64_t>(height)))
    return std::nullopt;
  const size_t pixelBytes = static_cast<size_t>(w * h * 4);
  if (bytes.size() != kHeaderBytes + keyBytes + pixelBytes)
    return damaged(bytes.size() < kHeaderBytes + keyBytes + pixelBytes ? "its pixels are cut short"
                                                                       : "longer than its pixels");
  const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.data() + kHeaderBytes + keyBytes);
  // The key passed in equals the stored one by now, so it can stand in for it in the checksum.
  if (Checksum(key, pixels, pixelBytes) != Get(bytes, 24, 8)) return damaged("its pixels do not match their checksum");
  Image image(static_cast<int>(w), static_cast<int>(h));
  std::memcpy(image.bytes().data(), pixels, pixelBytes);
  return image;
}

ArtCache::ArtCache(std::filesystem::path folder, std::filesystem::path shipped)
    : folder_(std::move(folder)), shipped_(std::move(shipped)) {}

// Key "tree/oak 2" gives "tree-oak-2", a dot, 16 hex digits and ".art". Keys "a/b" and "a b" share
// the readable part "a-b" and are told apart by the hash, which covers the whole key.
std::string ArtCache::EntryName(std::string_view key) {
  std::string name;
  for (char c : key.substr(0, kMaxNameChars)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    name.push_back(plain ? c : '-');
  }
  static constexpr char kHex[] = "0123456789abcdef";
  const uint64_t hash = NameHash(key);
  name.push_back('.');
  for (int shift = 60; shift >= 0; shift -= 4) name.push_back(kHex[(hash >> shift) & 0xF]);
  return name + ".art";
}

// The writable folder goes first, and a missing or damaged entry there falls through to the
// shipped one. With no folder set, the shipped entries are not consulted either.
std::optional<Image> ArtCache::Load(std::string_view key, uint32_t version, int width, int height) const {
  if (folder_.empty()) return std::nullopt;
  if (std::optional<Image> kept = LoadFrom(FileFor(key), key, version, width, height)) return kept;
  if (shipped_.empty()) return std::nullopt;
  return LoadFrom(shipped_ / EntryName(key), key, version, width, height);
}

std::optional<Image> ArtCache::LoadFrom(const std::filesystem::path& file, std::string_view key, uint32_t version,
                                        int width, int height) {
  FileRead read = ReadSmallFile(file, kMaxEntryBytes);
  if (read.status == FileRead::Status::Missing) return std::nullopt;
  // Holds the read error, if any; after a successful read the decoder overwrites it. An entry that
  // merely does not match leaves it empty and logs nothing.
  std::string why = read.why();
  std::optional<Image> image;
  if (read.status == FileRead::Status::Read) image = DecodeArtEntry(read.bytes, key, version, width, height, &why);
  if (!why.empty())
    Log::Warning("the kept picture " + file.string() + " cannot be used (" + why + "): painting it again");
  return image;
}

bool ArtCache::Store(std::string_view key, uint32_t version, const Image& image) const {
  // With no folder there is nothing to keep, which counts as success.
  if (folder_.empty()) return true;
  // The decoder refuses longer keys, so such an entry could not be loaded again.
  if (image.empty() || key.size() > kMaxKeyBytes) return false;
  const std::string failure =
      WriteFileAtomically(FileFor(key), EncodeArtEntry(key, version, image), Durability::Replaceable);
  if (failure.empty()) return true;
  // exchange returns the old value, so the first failure is logged and later ones stay quiet.
  if (!storeFailed_.exchange(true))
    Log::Warning("painted pictures cannot be kept (" + failure + "): they are painted again in every run");
  return false;
}

Image ArtCache::LoadOrPaint(std::string_view key, uint32_t version, int width, int height,
                            const std::function<Image()>& paint) const {
  if (std::optional<Image> kept = Load(key, version, width, height)) return std::move(*kept);
  Image painted = paint();
  // The result is ignored on purpose: a picture that could not be kept is still returned.
  Store(key, version, painted);
  return painted;
}

// Hands out a shared pointer, so a caller's cache stays alive even if SetCurrent replaces it
// meanwhile.
std::shared_ptr<const ArtCache> ArtCache::Current() {
  std::lock_guard lock(CurrentMutex());
  return CurrentCache();
}

void ArtCache::SetCurrent(std::shared_ptr<const ArtCache> cache) {
  std::lock_guard lock(CurrentMutex());
  // Null installs a default cache, so Current never returns null.
  CurrentCache() = cache ? std::move(cache) : std::make_shared<ArtCache>();
}

}  // namespace engine
