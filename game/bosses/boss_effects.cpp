/*
 * Turns a hit on a boss, and its defeat, into game events. Taking a ball and removing it are
 * separate calls, so a boss can still use the ball in between. An absent sound player, effect
 * holder or level controller is skipped, while the credit call is made regardless.
 */
#include "game/bosses/boss_effects.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/timer.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/currency_controller.h"

namespace zindra {

void PlayBossSound(Sound::Others sound) {
  if (Sound::instance) Sound::instance->Play(sound, 0.5f);
}

void SpawnBossEffect(engine::Template MonoUtils::*effect, std::optional<engine::Vec3> at) {
  const MonoUtils* holder = MonoUtils::instance;
  // `effect` points to a member of MonoUtils, so `holder->*effect` reads that template from the
  // current holder.
  if (!holder || !(holder->*effect)) return;
  if (at)
    engine::Instantiate(holder->*effect, *at);
  else
    engine::Instantiate(holder->*effect);
}

Sphere* TakeFlyingBall(engine::Collider& other, bool sphereTagOnly) {
  Sphere* ball = other.GetComponent<Sphere>();
  if (!ball || ball->status != BallStatus::Flying) return nullptr;
  if (sphereTagOnly && !other.gameObject().CompareTag("Sphere")) return nullptr;
  ball->status = BallStatus::Destroyed;
  return ball;
}

void RemoveTakenBall(Sphere& ball) {
  engine::Destroy(ball.gameObject());
  ball.PhaBong();
}

engine::Routine BeatenBossReward(engine::Component* boss) {
  if (MainController* level = MainController::instance) level->bossBeaten = true;
  SpawnBossEffect(&MonoUtils::BonusGem, std::nullopt);
  co_await engine::WaitForSeconds(kBeatenBossGemSeconds);
  CurrencyController::CreditBalance(kBeatenBossCredit);
  // Looked up again because the level controller may have gone during the wait.
  if (MainController::instance) MainController::instance->OnWin();
  engine::Timer::Schedule(*boss, kBeatenBossRemoveSeconds, [boss] { engine::Destroy(boss->gameObject()); });
}

}  // namespace zindra
