/*
 * Registers the scene's holder and lists the balls in view as aim points: GetBallPositions copies
 * the live balls' positions chain by chain, and VisibleBallPositions merges them rank by rank.
 */
#include "game/level/mono_utils.h"

#include <algorithm>
#include <cmath>

#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/progress/c_utils.h"

namespace zindra {

void MonoUtils::Awake() { instance = this; }

void MonoUtils::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::vector<engine::Vec3> VisibleBallPositions(const std::vector<std::vector<engine::Vec3>>& chains,
                                               engine::Vec2 halfSize) {
  std::vector<engine::Vec3> out;
  if (chains.empty()) return out;
  size_t n = chains[0].size();
  if (chains.size() >= 2) n = std::max(n, chains[1].size());
  // Chains of 2 and 3 balls give n = 3 and the order 0, 0, 1, 1, 2; a third chain joins each
  // round, but its balls from rank n on are left out.
  for (size_t k = 0; k < n; ++k)
    for (const auto& chain : chains) {
      if (k >= chain.size()) continue;
      engine::Vec3 p = chain[k];
      if (std::fabs(p.x) < halfSize.x && std::fabs(p.y) < halfSize.y) out.push_back(p);
    }
  return out;
}

std::vector<engine::Vec3> MonoUtils::GetBallPositions() const {
  std::vector<std::vector<engine::Vec3>> chains;
  if (MainController* level = MainController::instance)
    for (const auto& controller : level->sphereControllers) {
      // Added before the null check, so a missing controller leaves an empty chain and later
      // chains keep their index.
      std::vector<engine::Vec3>& chain = chains.emplace_back();
      if (!controller) continue;
      for (const auto& ball : controller->spheres)
        if (ball) chain.push_back(ball->transform().position());
    }
  return VisibleBallPositions(chains, CUtils::PlayAreaHalfSize());
}

}  // namespace zindra
