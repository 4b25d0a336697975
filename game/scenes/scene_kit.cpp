/*
 * Shared building blocks for the scene builders: a scope that holds back Awake, the camera, the
 * canvas with its two areas, and two small widgets. A builder opens the scope first and then adds
 * the pieces, which are made inside the scene and handed back as references or pointers that the
 * caller does not own.
 */
#include "game/scenes/scene_kit.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/screen/c_camera.h"
#include "game/screen/camera_canvas.h"
#include "game/screen/canvas_refiner.h"

namespace zindra::SceneKit {

BuildScope::BuildScope(engine::Scene& scene) : scene_(scene) { scene_.BeginConstruction(); }
// Runs on every way out of the builder, early returns included, so a construction that was begun
// is also ended.
BuildScope::~BuildScope() { scene_.EndConstruction(); }

UICamera& MakeCamera(engine::Scene& scene, engine::Color background) {
  engine::GameObject& object = scene.CreateObject("Main Camera");
  object.SetTag("MainCamera");
  object.transform().SetPosition({0, 0, -10});
  auto& camera = object.AddComponent<engine::Camera>();
  camera.backgroundColor = background;
  auto& fitted = object.AddComponent<UICamera>();
  fitted.SetDesign(kPortraitDesign);
  return fitted;
}

// Both areas start at 720 x 1280 and differ only in `isFullScreen`, which tells their refiners
// whether to take in the whole screen or keep to the play area.
SceneCanvas MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  SceneCanvas out;
  out.canvas = &engine::Ui::MakeCanvas(scene, name, sortingOrder);
  out.canvas->gameObject().AddComponent<CameraCanvas>();
  auto area = [&](const char* areaName, bool fullScreen) {
    engine::RectTransform& rect = engine::Ui::MakeElement(out.canvas->transform(), areaName, {720, 1280});
    auto& refiner = rect.gameObject().AddComponent<CanvasRefiner>();
    refiner.isFullScreen = fullScreen;
    return &rect;
  };
  out.screen = area("Screen", true);
  out.playArea = area("PlayArea", false);
  return out;
}

// Everything scales with `size`: at 96 the icon is 53.76 across and sits 2.88 above the centre.
// The icon ignores raycasts, so the face behind it gets the tap.
engine::Button& MakeIconButton(engine::Transform& parent, const std::string& name, const engine::UiSprite& icon,
                               engine::ButtonStyle style, float size) {
  engine::UiImage& face = engine::Ui::MakeImage(parent, name, engine::UiArt::Button(style), {size, size});
  auto& button = face.gameObject().AddComponent<engine::Button>();
  engine::UiImage& picture = engine::Ui::MakeImage(face.transform(), "Icon", icon, {size * 0.56f, size * 0.56f});
  picture.rectTransform().anchoredPosition = {0, size * 0.03f};
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  return button;
}

// The shadow grows with the type, 2 units at a font size of 40. Wrapping is off, so a long title
// stays on one line.
engine::Text& MakeTitle(engine::Transform& parent, const std::string& text, float fontSize, engine::Color colour) {
  engine::Text& label = engine::Ui::MakeLabel(parent, text, fontSize, colour, true);
  label.effect = engine::Text::Effect::Shadow;
  label.effectColor = engine::UiTheme::kLabelShadow;
  label.effectDistance = fontSize * 0.05f;
  label.wrap = false;
  return label;
}

}  // namespace zindra::SceneKit
