/*
 * Fades to a scene by name under an overlay canvas of its own. SplashScene passes its first tap to
 * SceneTransition, which calls LoadLevel; that creates the Transition, hangs it under the canvas
 * and starts the Fade routine. Fade builds the layers, raises their opacity, loads the scene,
 * lowers the opacity and destroys the canvas together with the Transition below it.
 */
#include "game/scene_flow/scene_transition.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/progress/c_utils.h"

namespace zindra {

namespace {

// The overlay reaches this far past every edge of the canvas, so no screen shape shows
// a sliver of the old scene around it.
constexpr float kBleed = 90;

}  // namespace

Transition& Transition::LoadLevel(const std::string& scene, float duration, engine::Color color) {
  engine::GameObject& object = engine::Engine::Get().scene().CreateObject("Transition");
  Transition& transition = object.AddComponent<Transition>();
  // Started while a scene is being built, the component has not woken yet.
  transition.MakeCanvas();
  engine::RectTransform::Require(object).Stretch();
  // The routine runs on this object, so it must hang under the canvas that survives the load; left
  // in the old scene, it would go before the second half of the fade.
  object.transform().SetParent(&transition.canvas_->transform(), false);
  transition.StartRoutine(transition.Fade(scene, duration, color));
  return transition;
}

void Transition::Awake() { MakeCanvas(); }

void Transition::MakeCanvas() {
  // Both LoadLevel and Awake come here, and whichever is second must not make another canvas.
  if (canvas_) return;
  engine::GameObject& root = engine::Engine::Get().scene().CreateObject(kCanvasName);
  root.SetDontDestroyOnLoad(true);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {720, 1280};
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = kSortingOrder;
  canvas_ = root;
}

void Transition::SetOpacity(float alpha) {
  if (background_) background_->color.a = alpha;
  if (loadingImage_) loadingImage_->alpha = alpha;
}

// The scene name is taken by value because the routine still needs it frames after the caller has
// returned.
engine::Routine Transition::Fade(std::string scene, float duration, engine::Color color) {
  engine::Image texel(1, 1, color);
  engine::GameObject& layer = engine::Engine::Get().scene().CreateObject("Background Layer", &canvas_->transform());
  layer.transform().SetSiblingIndex(0);
  engine::RectTransform::Require(layer).Stretch(-kBleed, -kBleed, -kBleed, -kBleed);
  auto& image = layer.AddComponent<engine::UiImage>();
  image.sprite.sprite = engine::Sprite::FromTexture(engine::Texture::FromImage(texel), 1);
  // The texel already carries the colour, so the tint stays white and only its alpha changes.
  image.color = {1, 1, 1, 0};
  background_ = image;

  if (engine::GameObject* loading = engine::Templates::Instantiate(
          engine::Engine::Get().scene(), CUtils::LoadingImage(), {}, 0, &canvas_->transform())) {
    loadingImage_ = loading->GetComponent<engine::CanvasGroup>();
    if (!loadingImage_) loadingImage_ = &loading->AddComponent<engine::CanvasGroup>();
  }
  SetOpacity(0);

  // Real time, so a paused game still leaves.
  const float half = std::max(duration, 0.0f) / 2;
  // With a duration of 1, half is 0.5, so 0.1 s in the opacity is 0.2. A duration of 0 or less
  // skips both loops, and with them the division by half.
  for (float t = 0; t < half; t += engine::Time::unscaledDeltaTime) {
    SetOpacity(t / half);
    co_await engine::NextFrame();
  }
  // The last step of the loop stops short of full opacity, so the cover is completed before the
  // load.
  SetOpacity(1);
  engine::Engine::Get().LoadScene(scene);
  for (float t = 0; t < half; t += engine::Time::unscaledDeltaTime) {
    SetOpacity(1 - t / half);
    co_await engine::NextFrame();
  }
  SetOpacity(0);
  co_await engine::NextFrame();
  if (canvas_) engine::Destroy(*canvas_);
}

void SceneTransition::PerformTransition() { Transition::LoadLevel(scene, duration, color); }

void SplashScene::TouchStartClick() {
  if (started_) return;
  auto* transition = GetComponent<SceneTransition>();
  if (!transition) return;
  started_ = true;
  transition->PerformTransition();
}

}  // namespace zindra
