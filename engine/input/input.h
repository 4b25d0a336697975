#pragma once

namespace engine {

class Scene;
class PhysicsWorld;

// Pointer, touch and keys. (Filled in by the input module.)
class Input {
 public:
  // Step 1 of the frame: applies the platform's queued events and delivers per-object events.
  void DeliverEvents(Scene& scene, PhysicsWorld& physics);
  void Clear();
};

}  // namespace engine
