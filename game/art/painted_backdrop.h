#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/art/picture_queue.h"

namespace zindra {

// A screen-sized picture painted in code, with a texture of its own: a one-pixel clear
// stand-in until its first draw. Then it is loaded from the art cache when an earlier run
// kept it; else it goes ahead of every other picture in the queue and the frames go on
// showing what lies under it until a worker has painted it (in place, at once, under
// PaintJob::synchronous, so a frame stepped at a fixed pace always shows it). A task that
// hands over an empty picture means the picture is kept, and it is read from there.
class PaintedBackdrop final : public engine::TextureWatcher {
 public:
  // `key` and `version` as the queue's task `task` keeps it in the art cache; `size` in
  // world units.
  PaintedBackdrop(std::string key, uint32_t version, int width, int height, engine::Vec2 size, PictureQueue& queue,
                  size_t task);
  PaintedBackdrop(const PaintedBackdrop&) = delete;
  PaintedBackdrop& operator=(const PaintedBackdrop&) = delete;

  const engine::Sprite& sprite() const { return sprite_; }

  void WillDraw(engine::Texture& texture, const engine::Rect& uv) override;

 private:
  static void Show(engine::Texture& texture, const engine::Image& image);

  std::string key_;
  uint32_t version_;
  int width_, height_;
  PictureQueue& queue_;
  size_t task_;
  engine::Sprite sprite_;
  bool asked_ = false;
};

}  // namespace zindra
