/*
 * Brings a painting onto an interface image step by step, frame after frame: start the job, poll
 * for its texture, then show it or fade it in.
 */
#include "game/scene_flow/scene_painted_image.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "engine/ui/ui_image.h"

namespace zindra {

void PaintedImage::LateUpdate() {
  engine::UiImage* image = picture.get();
  if (!image || shown_) return;
  if (fading_) {
    // At 0.3 s and 60 frames a second, alpha grows by about 0.056 a frame; the floor keeps a
    // fadeSeconds of 0 from dividing by zero.
    image->color.a = std::min(1.0f, image->color.a + engine::Time::unscaledDeltaTime / std::max(fadeSeconds, 1e-3f));
    shown_ = image->color.a >= 1;
    return;
  }
  if (!job_) {
    if (!wanted || !engine::Renderer::current() || !painter) return;
    job_ = PaintJob::Start(key, painter);
  }
  std::shared_ptr<engine::Texture> texture = job_->texture();
  if (!texture) {
    waited_ = true;
    return;
  }
  image->sprite.sprite = engine::Sprite::FromTexture(texture, 1);
  image->color = engine::Color::White();
  // Painted before: no reason to make the player watch it arrive.
  image->color.a = waited_ ? 0.0f : 1.0f;
  fading_ = waited_;
  shown_ = !waited_;
}

}  // namespace zindra
