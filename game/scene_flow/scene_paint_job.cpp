/*
 * Paints pictures on worker threads and lets the main thread collect them. Start finds or makes
 * the job for a key; its constructor takes the picture from the art cache, paints it on the spot
 * or launches a worker, and image() or texture() picks up the result. Once taken_ is set, the
 * future is not read again.
 */
#include "game/scene_flow/scene_paint_job.h"

#include <chrono>
#include <map>
#include <optional>
#include <utility>

#include "engine/render/texture.h"
#include "engine/storage/art_cache.h"
#include "game/art/art_version.h"

namespace zindra {

namespace {

std::map<std::string, std::shared_ptr<PaintJob>>& Jobs() {
  static std::map<std::string, std::shared_ptr<PaintJob>> jobs;
  return jobs;
}

}  // namespace

std::shared_ptr<PaintJob> PaintJob::Start(const std::string& key, Painter painter) {
  auto& jobs = Jobs();
  auto it = jobs.find(key);
  if (it == jobs.end()) it = jobs.emplace(key, std::make_shared<PaintJob>(key, std::move(painter))).first;
  return it->second;
}

PaintJob::PaintJob(const std::string& key, Painter painter) {
  std::shared_ptr<const engine::ArtCache> cache = engine::ArtCache::Current();
  const std::string entry = "job/" + key;
  if (std::optional<engine::Image> kept = cache->Load(entry, art::kArtVersion)) {
    image_ = std::move(*kept);
    taken_ = true;
    return;
  }
  // The worker outlives this constructor call, so it holds its own share of the cache and its own
  // entry name and painter.
  auto paint = [cache, entry, painter = std::move(painter)] {
    engine::Image image = painter();
    cache->Store(entry, art::kArtVersion, image);
    return image;
  };
  if (synchronous) {
    image_ = paint();
    taken_ = true;
  } else {
    future_ = std::async(std::launch::async, std::move(paint));
  }
}

PaintJob::~PaintJob() {
  if (future_.valid()) future_.wait();
}

bool PaintJob::done() const {
  // taken_ is tested first because a future is no longer valid after get(), nor when none was
  // launched.
  return taken_ || future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const engine::Image* PaintJob::image() {
  if (!taken_) {
    if (!done()) return nullptr;
    image_ = future_.get();
    taken_ = true;
  }
  return &image_;
}

std::shared_ptr<engine::Texture> PaintJob::texture() {
  if (!texture_) {
    const engine::Image* pixels = image();
    if (!pixels) return nullptr;
    texture_ = engine::Texture::FromImage(*pixels);
    // The texture keeps its own copy.
    image_ = engine::Image();
  }
  return texture_;
}

}  // namespace zindra
