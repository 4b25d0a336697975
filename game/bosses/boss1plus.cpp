/*
 * Looks up the hit zone's collider among the tiki's children after the base start-up; a ball
 * touching a zone hurts whichever tiki instance holds, and nothing happens when there is none.
 */
#include "game/bosses/boss1plus.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/level/mono_utils.h"

namespace zindra {

void Boss1plus::Start() {
  TravellingBoss::Start();
  if (Boss1Plus_hit* hit = gameObject().GetComponentInChildren<Boss1Plus_hit>(true))
    zone_ = hit->gameObject().GetComponent<engine::Collider>();
}

engine::Template Boss1plus::ShotTemplate(const MonoUtils& holder) const { return holder.DanLua; }

void Boss1Plus_hit::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Sphere") && Boss1plus::instance) Boss1plus::instance->MMMOnHit();
}

}  // namespace zindra
