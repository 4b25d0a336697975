/*
 * Sets the position afresh from the target, so no drift builds up.
 */
#include "game/core/sphere_follow.h"

namespace zindra {

void SphereFollow::LateUpdate() {
  if (engine::GameObject* t = target.get()) transform().SetPosition(t->transform().position() + offset);
}

}  // namespace zindra
