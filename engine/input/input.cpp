#include "engine/input/input.h"

namespace engine {
void Input::DeliverEvents(Scene&, PhysicsWorld&) {}
void Input::Clear() {}
}  // namespace engine
