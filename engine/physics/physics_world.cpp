#include "engine/physics/physics_world.h"

namespace engine {
void PhysicsWorld::Step() {}
void PhysicsWorld::Clear() {}
}  // namespace engine
