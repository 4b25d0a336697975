/*
 * Puts its object on the boss target whenever a frame finds one, while the timed destroy from Init
 * runs down separately.
 */
#include "game/bosses/follow_boss.h"

#include "engine/engine.h"
#include "engine/scene/transform.h"
#include "game/bosses/boss_target.h"

namespace zindra {

void FollowBoss::Init(float time) { engine::Destroy(gameObject(), time); }

void FollowBoss::Update() {
  if (const engine::GameObject* boss = LevelBossTarget()) transform().SetPosition(boss->transform().position());
}

}  // namespace zindra
