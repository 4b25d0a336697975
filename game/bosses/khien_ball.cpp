/*
 * Turns the shield toward the waypoint after its own, looking up the path through its chain.
 */
#include "game/bosses/khien_ball.h"

#include "game/core/sphere_controller.h"
#include "game/progress/plugin_extension.h"

namespace zindra {

const WaypointPath* KhienBall::waypoints() const {
  const SphereController* chain = controller.get();
  return chain ? &chain->Waypoints() : nullptr;
}

void KhienBall::Update() {
  const WaypointPath* points = waypoints();
  // On a path of 10 points, index 8 is the last that has a next one.
  if (!points || index < 0 || index + 1 >= points->Count()) return;
  PluginExtension::LookAt2D(transform(), (*points)[index + 1]);
}

}  // namespace zindra
