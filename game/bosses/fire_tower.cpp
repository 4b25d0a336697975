#include "game/bosses/fire_tower.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/level/mono_utils.h"

namespace zindra {

engine::Vec3 IceShotDirection(engine::Vec3 muzzle, engine::Vec3 facing, float degrees) {
  const engine::Vec3 d = facing - muzzle;
  const float rad = degrees * engine::Mathf::Deg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  return engine::Vec3{cs * d.x - sn * d.y, sn * d.x + cs * d.y, d.z}.Normalized();
}

void FireTower::Start() { InvokeRepeating("FireIce", FIRE_PERIOD, FIRE_PERIOD, [this] { FireIce(); }); }

void FireTower::FireIce() {
  const MonoUtils* holder = MonoUtils::instance;
  if (!holder || !holder->IceCoverFire || !fireTr || !directionPoint) return;
  const auto degrees = static_cast<float>(engine::Random::Range(-180, 180));
  const engine::Vec3 muzzle = fireTr->transform().position();
  const engine::Vec3 d = IceShotDirection(muzzle, directionPoint->transform().position(), degrees);
  engine::GameObject* shot = engine::Instantiate(holder->IceCoverFire, muzzle);
  if (!shot) return;
  // Toward a point measured from the world origin, not from the muzzle: a tower off the
  // centre throws its shots across the board rather than away from it. That point lies off
  // the board; a shot that got there without meeting a ball is spent.
  engine::Tween::MoveTo(*shot, d * SHOT_REACH,
                        {.speed = fireSpeed, .onComplete = [spent = engine::Ref<engine::GameObject>(shot)] {
                           if (spent) engine::Destroy(*spent);
                         }});
}

}  // namespace zindra
