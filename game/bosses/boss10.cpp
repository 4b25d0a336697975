/*
 * Turns contact with a flying ball into one hit: TakeFlyingBall yields null for other contacts,
 * and the spent ball is removed before the flying state is ended.
 */
#include "game/bosses/boss10.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/bosses/boss_effects.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/mono_utils.h"

namespace zindra {

engine::Template Boss10::ShotTemplate(const MonoUtils& holder) const { return holder.danBoss; }

void Boss10::OnTriggerEnter(engine::Collider& other) {
  // A beaten owl lets shots fly on.
  if (isDead) return;
  Sphere* ball = TakeFlyingBall(other);
  if (!ball) return;
  MMMOnHit();
  RemoveTakenBall(*ball);
  GameState::EndFlying();
}

}  // namespace zindra
