/*
 * Gathers the node lists on a game object into waypoint paths when the object wakes, and builds
 * such an object from plain lists.
 */
#include "game/core/paths.h"

#include "engine/core/log.h"

namespace zindra {

void Paths::Awake() {
  instance = this;
  std::vector<PathNodes*> paths = gameObject().GetComponents<PathNodes>();
  if (paths.size() > kMaxPaths)
    engine::Log::Warning("Paths: " + std::to_string(paths.size()) + " paths on \"" + gameObject().name() +
                         "\", only the first " + std::to_string(kMaxPaths) + " are used");
  // Each slot is written: those beyond the paths found get an empty path.
  for (size_t k = 0; k < waypoints.size(); ++k)
    waypoints[k] = k < paths.size() ? WaypointPath::FromNodes(paths[k]->nodes) : WaypointPath();
}

void Paths::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a Paths that woke later stays
  // reachable.
  if (instance == this) instance = nullptr;
}

engine::GameObject& InstantiatePaths(engine::Scene& scene, const std::vector<PathNodeList>& paths) {
  // Built as one piece so that Paths wakes up with every path already on the object.
  scene.BeginConstruction();
  engine::GameObject& object = scene.CreateObject("Paths");
  object.SetTag("Paths");
  for (size_t k = 0; k < paths.size() && k < Paths::kMaxPaths; ++k) object.AddComponent<PathNodes>().nodes = paths[k];
  object.AddComponent<Paths>();
  scene.EndConstruction();
  return object;
}

}  // namespace zindra
