#include "game/core/game_state.h"
#include "game/core/pusher.h"
#include "game/core/sphere_controller.h"
#include "game/progress/plugin_extension.h"

namespace zindra {

void Pusher::UpdateRotation(float /*speed*/) {
  const WaypointPath* path = Waypoints();
  if (!path || pathIndex < 0 || pathIndex + 1 >= path->Count()) return;
  const engine::Vec3 target = (*path)[pathIndex + 1];
  // Standing on the waypoint there is no direction to face; keep the last one.
  if ((target - transform().position()).xy().Magnitude() <= 1e-5f) return;
  PluginExtension::LookAt2D(transform(), target);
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
