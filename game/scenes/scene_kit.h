#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_theme.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace zindra {

class UICamera;

// Pieces every scene builder uses.
namespace SceneKit {

// While it lives, Awake of everything made waits, then runs for the whole scene at once,
// as when a scene is loaded: components see their fields set and the objects they refer
// to already made.
class BuildScope {
 public:
  explicit BuildScope(engine::Scene& scene);
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  engine::Scene& scene_;
};

// The scene's main camera, fitted to the portrait design.
UICamera& MakeCamera(engine::Scene& scene, engine::Color background);

// A canvas that follows the camera (one canvas pixel per design pixel) with two centred
// rectangles in it: the whole visible screen and the guaranteed play area.
struct SceneCanvas {
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* screen = nullptr;
  engine::RectTransform* playArea = nullptr;
};
SceneCanvas MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);

// A round button face with an icon on it.
engine::Button& MakeIconButton(engine::Transform& parent, const std::string& name, const engine::UiSprite& icon,
                               engine::ButtonStyle style, float size = 96);

// A bold label with a soft shadow, stretched over the parent.
engine::Text& MakeTitle(engine::Transform& parent, const std::string& text, float fontSize, engine::Color colour);

}  // namespace SceneKit

}  // namespace zindra
