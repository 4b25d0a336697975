/*
 * Turns the star display's timed events into visible pops. AddStarAnimations writes clips that
 * carry events and no pictures of their own; Start hides the stars and flashes and subscribes to
 * the display; Pop then shows one star per event. The clip names have to match
 * CompleteDialog::StarAnimation, which picks the clip to play.
 */
#include "game/level_dialogs/complete_dialog_stars.h"

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"
#include "game/audio/sound.h"

namespace zindra {

namespace {
constexpr const char* kStarEvent = "star";
constexpr float kFlashAlpha = 0.85f;
}  // namespace

void ResultStars::AddStarAnimations(engine::SkeletonAnimation& starDisplay) {
  for (int count = 1; count <= kStars; ++count) {
    engine::SkeletonClip clip;
    clip.name = std::to_string(count) + " sao";
    // Leaves the last star time to finish its pop: three stars start at 0, 0.38 and 0.76 s, and
    // the clip lasts 0.76 + 0.45 = 1.21 s.
    clip.duration = static_cast<float>(count - 1) * kStarInterval + kPopSeconds;
    for (int star = 0; star < count; ++star)
      clip.events.push_back({static_cast<float>(star) * kStarInterval, kStarEvent + std::to_string(star + 1)});
    starDisplay.RegisterAnimation(std::move(clip));
  }
}

void ResultStars::Start() {
  for (const engine::Ref<engine::GameObject>& star : stars)
    if (star) star->SetActive(false);
  for (const engine::Ref<engine::UiImage>& flash : flashes)
    if (flash) flash->color.a = 0;
  if (!display) return;
  // The handler holds a Ref and tests it, so an event that arrives after this component is gone
  // does nothing.
  engine::Ref<ResultStars> self = this;
  eventToken_ = display->onEvent.Subscribe([self](int, const std::string& name) {
    if (!self || name.rfind(kStarEvent, 0) != 0) return;
    // Event numbers start at 1 and slots at 0: "star2" pops index 1.
    self->Pop(std::stoi(name.substr(std::string(kStarEvent).size())) - 1);
  });
}

void ResultStars::OnDestroy() {
  if (display) display->onEvent.Unsubscribe(eventToken_);
}

void ResultStars::Pop(int index) {
  if (index < 0 || index >= kStars) return;
  if (engine::GameObject* star = stars[static_cast<size_t>(index)].get()) {
    star->SetActive(true);
    star->transform().SetLocalScale(0.15f);
    engine::Tween::ScaleTo(*star, {1, 1, 1}, {.time = kPopSeconds, .easeType = engine::EaseType::easeOutBack});
  }
  if (engine::UiImage* flash = flashes[static_cast<size_t>(index)].get()) {
    // The tween calls back over later frames, so it keeps a Ref to the image and checks it before
    // writing the alpha.
    engine::Ref<engine::UiImage> light = flash;
    flash->transform().SetLocalScale(0.5f);
    engine::Tween::ScaleTo(flash->gameObject(), {1.6f, 1.6f, 1}, {.time = kPopSeconds * 1.6f});
    engine::Tween::ValueTo(flash->gameObject(), kFlashAlpha, 0.0f, {.time = kPopSeconds * 1.6f}, [light](float a) {
      if (light) light->color.a = a;
    });
  }
  if (Sound::instance) Sound::instance->Play(Sound::Others::StarLevel, 0.5f);
}

}  // namespace zindra
