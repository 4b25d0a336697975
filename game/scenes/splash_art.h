#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Texture;
class UiImage;
}  // namespace engine

namespace zindra {

// The splash screen's painting: the garden lake at dusk seen from its shore, the moon
// rising over violet mountains, lanterns along the far bank and their light on the water.
namespace SplashArt {
// The painting's size in design pixels (a little taller than the tallest phone).
inline constexpr engine::Vec2 kSize{800, 1640};
engine::Image Paint(int texelWidth, int texelHeight);
// The painting, made once (the first call paints it).
std::shared_ptr<engine::Texture> Texture();
}  // namespace SplashArt

// Puts the splash painting into an image once a renderer exists to show it; until then
// the image shows the dusk colour of the sky.
class SplashBackdrop : public engine::Component {
 public:
  engine::Ref<engine::UiImage> image;

  void LateUpdate() override;

 private:
  bool painted_ = false;
};

}  // namespace zindra
