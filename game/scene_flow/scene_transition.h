#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class UiImage;
}  // namespace engine

namespace zindra {

// A fade to a scene named by its name, with its own overlay canvas that lives through
// the load: the colour rises over half the duration (with the loading picture), the
// scene loads, the colour falls over the other half, and the canvas goes.
class Transition : public engine::Component {
 public:
  static constexpr const char* kCanvasName = "TransitionCanvas";
  // Above the dialogs and the screen fader.
  static constexpr int kSortingOrder = 1100;

  // Starts a transition; the component it runs on is returned.
  static Transition& LoadLevel(const std::string& scene, float duration, engine::Color color);

  // The transition's overlay canvas while the fade runs.
  engine::GameObject* canvasObject() const { return canvas_.get(); }

  void Awake() override;

 private:
  void MakeCanvas();
  engine::Routine Fade(std::string scene, float duration, engine::Color color);
  void SetOpacity(float alpha);

  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::UiImage> background_;
  engine::Ref<engine::CanvasGroup> loadingImage_;
};

// A transition configured in the scene, started by PerformTransition.
class SceneTransition : public engine::Component {
 public:
  std::string scene = "<Insert scene name>";
  float duration = 1;
  engine::Color color = engine::Color::Black();

  void PerformTransition();
};

// The splash screen: its start button leaves through the SceneTransition on the same
// object. Later taps while the transition runs are ignored.
class SplashScene : public engine::Component {
 public:
  void TouchStartClick();
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace zindra
