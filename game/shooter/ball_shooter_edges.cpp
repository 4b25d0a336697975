#include <algorithm>
#include <cmath>

#include "game/core/sphere.h"
#include "game/progress/c_utils.h"
#include "game/shooter/ball_shooter.h"

// Both of the cannon's balls stay whole on the play area, wherever the cannon goes and
// whatever the screen's shape: the play area is the part every screen shows.

namespace zindra {

float BallShooter::SlotRadius(int index) const {
  const engine::GameObject* anchor = slots[static_cast<size_t>(index)].transform.get();
  const engine::Transform& sized = anchor ? anchor->transform() : Cannon();
  return Sphere::RADIUS * std::fabs(sized.lossyScale().x);
}

float BallShooter::SlideX(float x) const {
  const float reach = std::max(CUtils::PlayAreaHalfSize().x - SlotRadius(0), 0.0f);
  return std::clamp(x, -reach, reach);
}

void BallShooter::KeepNextSlotOnScreen() {
  engine::GameObject* anchor = slots[1].transform.get();
  if (!anchor) return;
  const engine::Transform& cannon = Cannon();
  const engine::Vec3 at = anchor->transform().localPosition();
  const float halfWidth = CUtils::PlayAreaHalfSize().x, radius = SlotRadius(1);
  auto fits = [&](float x) { return std::fabs(cannon.TransformPoint({x, at.y, at.z}).x) + radius <= halfWidth; };
  const float right = std::fabs(at.x);
  const float x = fits(right) || !fits(-right) ? right : -right;
  if (x == at.x) return;
  anchor->transform().SetLocalPosition({x, at.y, at.z});
  if (engine::GameObject* cup = nextCup.get()) {
    const engine::Vec3 c = cup->transform().localPosition();
    cup->transform().SetLocalPosition({x, c.y, c.z});
  }
  if (Sphere* ball = NextBall()) ball->transform().SetPosition(anchor->transform().position());
}

}  // namespace zindra
