#include "engine/tween/tween_system.h"

namespace engine {
void TweenSystem::Update(float) {}
void TweenSystem::Clear() {}
}  // namespace engine
