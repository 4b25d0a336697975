/*
 * Starts the three parts of a bonus: the trail of stars, the delayed growth of the score and the
 * "+bonus" text. The stars and the score are not linked to each other: the stars run on tweens,
 * while the score waits on a timer whose delay is worked out from the distance. MonoUtils supplies
 * both the flight's target and the text's template, and each part that lacks its source is left
 * out while the score still grows.
 */
#include "game/level/bonus_flight.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/timer.h"
#include "engine/tween/tween.h"
#include "game/art/effect_pictures.h"
#include "game/art/game_art.h"
#include "game/art/sorting_orders.h"
#include "game/level/bonus_text.h"
#include "game/level/mono_utils.h"
#include "game/level/score_number.h"
#include "game/progress/c_utils.h"

namespace zindra {

namespace {

constexpr int kTrailPictures = 5;
constexpr float kTrailGap = 0.06f;  // seconds between two pictures of the trail

// Sends kTrailPictures copies of one star along the same bent path. They differ only in their
// start delay, and each removes itself at the end of its flight.
void FlyTrail(engine::Vec3 from, engine::Vec3 target) {
  const engine::Vec3 end = target - engine::Vec3{kScoreFlightLead, 0, 0};
  const engine::Vec3 bend = CUtils::GetMiddlePoint(from, end, 1.5f);
  const engine::Sprite star = GameArt::Get().Sprite(art::kStarParticle, {0.3f, 0.3f});
  for (int i = 0; i < kTrailPictures; ++i) {
    engine::GameObject& picture = engine::Engine::Get().scene().CreateObject("ScoreFlight");
    picture.transform().SetPosition(from);
    auto& look = picture.AddComponent<engine::SpriteRenderer>();
    look.sprite = star;
    look.sortingOrder = SortOrder::kText;
    engine::Ref<engine::GameObject> self = &picture;
    engine::Tween::MoveAlongPath(picture, {from, bend, end},
                                 {.speed = kBonusFlightSpeed,
                                  .delay = kTrailGap * static_cast<float>(i),
                                  .easeType = engine::EaseType::linear,
                                  .onComplete = [self] {
                                    if (self) engine::Destroy(*self);
                                  }});
  }
}

void ShowBonusText(engine::Vec3 at, int bonusScore) {
  const MonoUtils* holder = MonoUtils::instance;
  if (!holder || !holder->bonusText) return;
  engine::GameObject* shown = engine::Instantiate(holder->bonusText, at);
  if (!shown) return;
  BonusText& bonus = shown->AddComponent<BonusText>();
  // BonusText copies this string into its renderers in Start, so it is set right after the
  // component is added.
  bonus.text = "+" + std::to_string(bonusScore);
  engine::Ref<BonusText> fading = &bonus;
  // The text stays opaque for 0.7 seconds and then fades over 0.3, one second in all.
  engine::Tween::ValueTo(*shown, 1.0f, 0.0f, {.time = 0.3f, .delay = 0.7f}, [fading](float value) {
    if (fading) fading->OnUpdate(value);
  });
}

}  // namespace

void StartBonusFlight(engine::Component& host, engine::Vec3 from, int bonusScore, std::function<void()> onLanded) {
  // Stays 0 when there is no score target: no stars fly and the score is added without a flight
  // time.
  float delay = 0;
  if (const MonoUtils* holder = MonoUtils::instance; holder && holder->scoreMoveTarget) {
    const engine::Vec3 target = holder->scoreMoveTarget->transform().position();
    FlyTrail(from, target);
    // Measured straight to the target, not along the bend: a distance of 3.5 gives 0.5 seconds.
    delay = engine::Vec3::Distance(from, target) / kBonusFlightSpeed;
  }
  // The timer owns the listener from here on. It is called even when there is no score display to
  // add to.
  engine::Timer::Schedule(host, delay, [bonusScore, landed = std::move(onLanded)] {
    if (ScoreNumber::instance) ScoreNumber::instance->AddScore(bonusScore);
    if (landed) landed();
  });
  ShowBonusText(from, bonusScore);
}

}  // namespace zindra
