#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
class GameObject;
class UiImage;
}  // namespace engine

namespace zindra {

// The full-screen fade between scenes, on the object that survives scene changes: a
// fade-out started in one scene loads the next at its end, and the fader fades that
// scene in once it has loaded. While the image is on it also swallows taps, so nothing
// is pressed twice on the way out.
class ScreenFader : public engine::Component {
 public:
  static inline ScreenFader* instance = nullptr;
  static constexpr float DURATION = 0.37f;
  static constexpr const char* kFadeOutTrigger = "fade_out";
  static constexpr const char* kFadeInTrigger = "fade_in";
  static constexpr const char* kOutState = "ScreenFader_Out";
  static constexpr const char* kInState = "ScreenFader_In";

  // Those on this object when left empty.
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::UiImage> image;

  void FadeOut(std::function<void()> onComplete = {});
  void FadeIn(std::function<void()> onComplete = {});
  // Fades out, then loads the scene. Asked again before that load, it does nothing.
  void GotoScene(int sceneIndex);
  bool isChangingScene() const { return changingScene_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded();

  engine::Event<const std::string&>::Token sceneToken_ = 0;
  // Counts fade-outs, so a fade-in that ends after a newer fade-out began leaves the
  // image on.
  int fadeOuts_ = 0;
  bool changingScene_ = false;
};

// The fader's animator on `object`: "fade_out" darkens over DURATION and holds in
// "ScreenFader_Out"; "fade_in" clears over DURATION and rests.
engine::Animator& AddScreenFaderAnimator(engine::GameObject& object);

}  // namespace zindra
