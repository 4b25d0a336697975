#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace engine {

// Pictures painted in code, kept on disk so that later runs load them instead of painting
// them again. An entry is found by its key and the version of the painting code that made
// it; the painters raise their version whenever what they paint changes.
//
// The files are outside data: anything that is not exactly an entry of the key, version
// and size asked for (cut short, altered, of another version or size, not an entry at all)
// is passed over, and the caller paints the picture again and replaces it; a file larger
// than a texture may hold (Texture::kMaxSide, kMaxPixels) is not even read. An entry is
// written to a temporary file renamed into place, so two processes storing one entry
// leave one of the two whole. Thread-safe: workers load and store side by side.
class ArtCache {
 public:
  // Keeps nothing: every load misses and stores write nothing.
  ArtCache() = default;
  // Keeps pictures in `folder`. Entries not there are also looked for in `shipped`, a
  // folder of pictures painted when the game was built, which is only read.
  explicit ArtCache(std::filesystem::path folder, std::filesystem::path shipped = {});

  const std::filesystem::path& folder() const { return folder_; }

  // The picture kept under `key` by painters of `version`, exactly `width` x `height`
  // (0 x 0: any size within a texture's limits), from the folder or else the shipped one;
  // nullopt when neither has such an entry. A damaged entry is logged.
  std::optional<Image> Load(std::string_view key, uint32_t version, int width = 0, int height = 0) const;
  // Keeps `image` under `key`. False when it could not be written; the first such failure
  // of a cache is logged, the rest are not (a data folder that cannot be written would
  // otherwise log every picture).
  bool Store(std::string_view key, uint32_t version, const Image& image) const;
  // Load, else `paint` (which must give width x height, when those are not 0) and Store.
  Image LoadOrPaint(std::string_view key, uint32_t version, int width, int height,
                    const std::function<Image()>& paint) const;

  // The file an entry lives in: a readable form of the key and a hash of all of it.
  std::filesystem::path FileFor(std::string_view key) const { return folder_ / EntryName(key); }

  // The cache the game's painters use: one keeping nothing until SetCurrent gives another.
  // Whoever paints holds on to the one it got, so a worker still painting when the program
  // ends never writes through a cache that is gone.
  static std::shared_ptr<const ArtCache> Current();
  static void SetCurrent(std::shared_ptr<const ArtCache> cache);

 private:
  static std::string EntryName(std::string_view key);
  static std::optional<Image> LoadFrom(const std::filesystem::path& file, std::string_view key, uint32_t version,
                                       int width, int height);

  std::filesystem::path folder_;
  std::filesystem::path shipped_;
  mutable std::atomic<bool> storeFailed_{false};
};

// An entry's bytes, and back; apart so the decoding of outside bytes can be fuzzed alone.
std::string EncodeArtEntry(std::string_view key, uint32_t version, const Image& image);
// Nullopt, with the reason in `why` when the bytes are damaged (left empty when they are
// merely an entry of another key, version or size), unless the bytes are an entry of `key`
// and `version` of that size (0 x 0: any size within a texture's limits).
std::optional<Image> DecodeArtEntry(std::string_view bytes, std::string_view key, uint32_t version, int width,
                                    int height, std::string* why);

}  // namespace engine
