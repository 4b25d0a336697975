/*
 * The texture starts as one pixel and gets the real picture through its own draws. The first
 * WillDraw tries the art cache and, failing that, moves the task to the front of the queue; later
 * draws ask the queue again until it hands something over. Show uploads the pixels and ends the
 * watch.
 */
#include "game/art/painted_backdrop.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/art_cache.h"
#include "game/scene_flow/scene_paint_job.h"

namespace zindra {

PaintedBackdrop::PaintedBackdrop(std::string key, uint32_t version, int width, int height, engine::Vec2 size,
                                 PictureQueue& queue, size_t task)
    : key_(std::move(key)), version_(version), width_(width), height_(height), queue_(queue), task_(task) {
  sprite_.texture = engine::Texture::FromImage(engine::Image(1, 1));
  sprite_.size = size;
  sprite_.texture->Watch(this);
}

void PaintedBackdrop::WillDraw(engine::Texture& texture, const engine::Rect&) {
  if (!asked_) {
    asked_ = true;
    if (std::optional<engine::Image> kept = engine::ArtCache::Current()->Load(key_, version_, width_, height_)) {
      // The kept copy makes the task needless, so no worker should spend time on it.
      queue_.Drop(task_);
      return Show(texture, *kept);
    }
    queue_.Hurry(task_);
  }
  std::optional<engine::Image> made =
      PaintJob::synchronous ? std::optional<engine::Image>(queue_.Take(task_)) : queue_.TakeIfMade(task_);
  if (!made) return;
  // Nothing handed over: another run kept it meanwhile, and it is read from there.
  if (made->empty()) made = engine::ArtCache::Current()->Load(key_, version_, width_, height_);
  if (made) return Show(texture, *made);
  engine::Log::Warning("the backdrop " + key_ + " went from the art cache while it was being read");
  // The task is used up by now, so asking again on later draws could not bring the picture.
  texture.Watch(nullptr);
}

void PaintedBackdrop::Show(engine::Texture& texture, const engine::Image& image) {
  texture.SetPixels(image);
  texture.Watch(nullptr);
}

}  // namespace zindra
