#include "game/bosses/boss3.h"

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/bosses/fire_tower.h"
#include "game/core/game_state.h"
#include "game/level/mono_utils.h"

namespace zindra {

void Boss3::Start() { InvokeRepeating("Fire", fireInterval, fireInterval, [this] { Fire(); }); }

void Boss3::Fire() {
  // Under a pausing dialog the board stands still, and so does the turret.
  if (GameState::pauseGame) return;
  const MonoUtils* holder = MonoUtils::instance;
  if (!holder || !holder->boss3Fire || !fireTr || !directionPoint) return;
  const auto degrees = static_cast<float>(engine::Random::Range(-kWidestTurn, kWidestTurn));
  const engine::Vec3 muzzle = fireTr->transform().position();
  const engine::Vec3 d = IceShotDirection(muzzle, directionPoint->transform().position(), degrees);
  engine::GameObject* shot = engine::Instantiate(holder->boss3Fire, muzzle);
  if (!shot) return;
  // Like the ice tower's, toward a point measured from the world origin, off the board; a
  // shot that got there without meeting a ball is spent.
  engine::Tween::MoveTo(*shot, d * kShotReach,
                        {.speed = fireSpeed, .onComplete = [spent = engine::Ref<engine::GameObject>(shot)] {
                           if (spent) engine::Destroy(*spent);
                         }});
}

}  // namespace zindra
