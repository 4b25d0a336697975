#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/core/level_config.h"
#include "game/core/paths_waypoints.h"

// The level's path object: one PathNodes component per path, in path order, and the Paths
// holder that smooths them into waypoints when it is created.

namespace zindra {

// The authored nodes of one path, entrance first.
class PathNodes : public engine::Component {
 public:
  PathNodeList nodes;
};

class Paths : public engine::Component {
 public:
  static constexpr int kMaxPaths = 2;

  // The path holder of the running level; null when there is none.
  static inline Paths* instance = nullptr;

  // waypoints[k] is path k's polyline; empty for a path the level does not have.
  std::array<WaypointPath, kMaxPaths> waypoints;

  void Awake() override;
  void OnDestroy() override;
};

// Makes the path object of a level (named and tagged "Paths") from its node lists; the new
// object becomes Paths::instance. Lists past the second are not used.
engine::GameObject& InstantiatePaths(engine::Scene& scene, const std::vector<PathNodeList>& paths);

}  // namespace zindra
