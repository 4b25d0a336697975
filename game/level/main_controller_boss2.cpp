// The level controller's missiles to the seed thrower, which balls cannot touch: a run of
// its colour explodes and a missile flies from the middle of the run to the boss.

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "game/bosses/boss2.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace {

constexpr float kMissileSpeed = 8;

}  // namespace

void MainController::HitBoss2(const std::vector<Sphere*>& explodedBalls) {
  if (!attacks || !attacks->boss2 || explodedBalls.empty()) return;
  const BallType hurts = attacks->boss2_ballType;
  if (!std::all_of(explodedBalls.begin(), explodedBalls.end(), [hurts](const Sphere* b) { return b->type == hurts; }))
    return;
  const MonoUtils* holder = MonoUtils::instance;
  const Boss2* boss = Boss2::instance;
  // Before the boss comes and once it is beaten there is nothing to fly to.
  if (!holder || !boss || boss->isDead || !boss->fireTr) return;
  engine::GameObject* made = engine::Instantiate(holder->boss2MissileHit, MiddlePoint(explodedBalls));
  if (!made) return;
  missile = made;
  const engine::Ref<MainController> self = this;
  const engine::Ref<engine::GameObject> flying = made;
  engine::Tween::MoveTo(*made, boss->fireTr->transform().position(), {.speed = kMissileSpeed, .onComplete = [self, flying] {
                          if (self && flying) self->OnHitBoss2(*flying);
                        }});
}

// Each missile that arrives counts and goes, also when a later one has left meanwhile.
void MainController::OnHitBoss2(engine::GameObject& arrived) {
  if (Boss2* boss = Boss2::instance) boss->OnHit();
  engine::Destroy(arrived);
}

}  // namespace zindra
