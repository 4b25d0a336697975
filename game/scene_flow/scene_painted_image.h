#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/scene_flow/scene_paint_job.h"

namespace engine {
class UiImage;
}

namespace zindra {

// An interface picture painted in code: while a renderer exists and the picture is
// wanted, it is painted on a worker (PaintJob), then fades in over whatever stands in
// for it below. A picture painted before (another visit to the screen) shows at once.
class PaintedImage : public engine::Component {
 public:
  // Pictures with one key are painted once per run.
  std::string key;
  PaintJob::Painter painter;
  // Shows the painting; transparent until it arrives.
  engine::Ref<engine::UiImage> picture;
  float fadeSeconds = 0.3f;
  // The owner may hold the painting back (a part of the map far from the view).
  bool wanted = true;

  bool shown() const { return shown_; }

  void LateUpdate() override;

 private:
  std::shared_ptr<PaintJob> job_;
  bool shown_ = false;
  bool fading_ = false;
  // The painting was not there at the first look.
  bool waited_ = false;
};

}  // namespace zindra
