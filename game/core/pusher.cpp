#include <cmath>

#include "engine/core/math.h"
#include "game/core/game_state.h"
#include "game/core/pusher.h"
#include "game/core/sphere_controller.h"

namespace zindra {

void Pusher::UpdateRotation(float /*speed*/) {
  const WaypointPath* path = Waypoints();
  if (!path || pathIndex < 0 || pathIndex + 1 >= path->Count()) return;
  // Up axis toward the next waypoint.
  const engine::Vec3 to = (*path)[pathIndex + 1] - transform().position();
  if (to.xy().Magnitude() <= 1e-5f) return;
  transform().SetRotation(std::atan2(to.y, to.x) * engine::Mathf::Rad2Deg - 90.0f);
}

void Pusher::Update() {
  // The wheels turn with the group, at their authored rate at the chain's normal speed.
  // A pusher behind its group's head never sees the pause itself, so it asks too.
  SphereController* c = controller.get();
  const bool still = isPausing || GameState::pauseGame || !c || c->defaultSpeed <= 0;
  const float rate = still ? 0.0f : speed / c->defaultSpeed;
  for (engine::Animator* wheel : {anim1.get(), anim2.get()})
    if (wheel) wheel->SetSpeed(rate);
}

}  // namespace zindra
