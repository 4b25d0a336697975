#include "game/bosses/boss10.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/mono_utils.h"

namespace zindra {

engine::Template Boss10::ShotTemplate(const MonoUtils& holder) const { return holder.danBoss; }

void Boss10::OnTriggerEnter(engine::Collider& other) {
  // A beaten owl lets shots fly on.
  if (isDead) return;
  Sphere* ball = other.GetComponent<Sphere>();
  if (!ball || ball->status != BallStatus::Flying) return;
  // Used up here: no other contact of this step may take it as well.
  ball->status = BallStatus::Destroyed;
  MMMOnHit();
  engine::Destroy(ball->gameObject());
  ball->PhaBong();
  GameState::EndFlying();
}

}  // namespace zindra
