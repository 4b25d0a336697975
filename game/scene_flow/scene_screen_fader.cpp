/*
 * Covers scene changes with a fade. GotoScene starts the fade-out and loads the scene when its
 * timer ends; the engine's sceneLoaded event then starts the fade-in. The animator works out the
 * alpha and LateUpdate copies it to the image, while changingScene_ stays set from the request
 * until a scene has loaded or the load has failed.
 */
#include "game/scene_flow/scene_screen_fader.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/time/timer.h"
#include "engine/ui/ui_image.h"
#include "game/scene_flow/scene_loading.h"

namespace zindra {

void ScreenFader::Awake() {
  instance = this;
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!image) image = GetComponent<engine::UiImage>();
}

void ScreenFader::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ScreenFader::OnEnable() {
  sceneToken_ = engine::Engine::Get().sceneLoaded.Subscribe([this](const std::string&) { OnSceneLoaded(); });
}

void ScreenFader::OnDisable() {
  engine::Engine::Get().sceneLoaded.Unsubscribe(sceneToken_);
  sceneToken_ = 0;
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
  ++fadeOuts_;
  if (anim) anim->SetTrigger(kFadeOutTrigger);
  if (image) image->SetEnabled(true);
  if (onComplete) engine::Timer::Schedule(*this, DURATION, std::move(onComplete));
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
  if (anim) anim->SetTrigger(kFadeInTrigger);
  const int fadeOut = fadeOuts_;
  engine::Timer::Schedule(*this, DURATION, [this, fadeOut, onComplete = std::move(onComplete)] {
    // The count was taken when this fade-in began: if it was 3 and another fade-out has started
    // since, it is now 4 and the image stays on for that one.
    if (image && fadeOut == fadeOuts_) image->SetEnabled(false);
    if (onComplete) onComplete();
  });
}

void ScreenFader::GotoScene(int sceneIndex) {
  if (changingScene_) return;
  changingScene_ = true;
  FadeOut([this, sceneIndex] {
    // No such scene: the current one stays, so it comes back into view.
    if (SceneLoading::DoLoadScene(sceneIndex)) return;
    // No loaded scene will clear the flag here, and left set it would turn away later requests.
    changingScene_ = false;
    FadeIn();
  });
}

void ScreenFader::OnSceneLoaded() {
  changingScene_ = false;
  // A scene loaded without a fade-out is already clear, so only a screen in the dark state is
  // faded in.
  if (anim && anim->IsInState(kOutState)) FadeIn();
}

// Outside the two fades the screen is clear, including the frame in which a fade-out
// was asked for but the animator has not taken it yet.
void ScreenFader::LateUpdate() {
  if (!image || !anim) return;
  const bool fading = anim->IsInState(kOutState) || anim->IsInState(kInState);
  image->color.a = fading ? anim->alpha() : 0.0f;
}

engine::Animator& AddScreenFaderAnimator(engine::GameObject& object) {
  auto& animator = object.AddComponent<engine::Animator>();
  engine::Motion darken;
  darken.alpha.Add(0, 0).Add(1, 1);
  engine::AnimatorState& out = animator.AddState(ScreenFader::kOutState, ScreenFader::DURATION, darken);
  // Holding the last alpha keeps the screen dark between the end of the fade-out and the fade-in
  // trigger.
  out.hold = true;
  engine::Motion clear;
  clear.alpha.Add(0, 1).Add(1, 0);
  animator.AddState(ScreenFader::kInState, ScreenFader::DURATION, clear);
  animator.AddTransition(engine::Animator::kAnyState, ScreenFader::kOutState, ScreenFader::kFadeOutTrigger);
  animator.AddTransition(engine::Animator::kAnyState, ScreenFader::kInState, ScreenFader::kFadeInTrigger);
  return animator;
}

}  // namespace zindra
