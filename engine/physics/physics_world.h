#pragma once

namespace engine {

// Trigger contacts between colliders. (Filled in by the physics module.)
class PhysicsWorld {
 public:
  // One fixed step: find overlapping pairs, diff against the last step, deliver begin/end.
  void Step();
  // Forgets every pair without delivering anything (scene shutdown).
  void Clear();
};

}  // namespace engine
