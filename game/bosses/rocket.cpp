#include "game/bosses/rocket.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/bosses/boss_target.h"
#include "game/bosses/follow_boss.h"

namespace zindra {

void Rocket::Update() {
  const engine::GameObject* boss = LevelBossTarget();
  if (!boss) return;
  const engine::Vec3 from = transform().position();
  const engine::Vec3 aim = boss->transform().position() + engine::Vec3{0, AIM_RAISE, 0};
  transform().SetPosition(engine::Vec3::MoveTowards(from, aim, speed * engine::Time::deltaTime));
  // The nose points where it flies; the picture is drawn nose up.
  const engine::Vec3 heading = aim - from;
  if (heading.xy().SqrMagnitude() > 1e-8f)
    transform().SetRotation(std::atan2(heading.y, heading.x) * engine::Mathf::Rad2Deg - 90);
}

void Rocket::OnDestroy() {
  // Also true while a scene is being unloaded: the boss goes with it and there is nothing
  // left to cage.
  const engine::GameObject* boss = LevelBossTarget();
  if (!boss || !cageFX) return;
  engine::GameObject* cage = engine::Instantiate(cageFX, boss->transform().position());
  if (!cage) return;
  if (auto* follow = cage->GetComponent<FollowBoss>()) follow->Init(delay);
}

}  // namespace zindra
