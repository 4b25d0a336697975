/*
 * Keeps a booster's icon on a ball by copying the ball's position every frame. Init places the
 * icon and picks its picture once, and Update then follows the ball until it is gone and removes
 * the icon's own object.
 */
#include "game/level/booster_follower.h"

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace zindra {

// The numbers are positions in `sprite`, so the two orders must stay in step; -1 means no icon.
int BoosterFollower::IconIndex(BallBoosterType type) {
  switch (type) {
    case BallBoosterType::Rain: return 0;
    case BallBoosterType::Bomb: return 1;
    case BallBoosterType::MultiColor: return 2;
    case BallBoosterType::Color: return 3;
    case BallBoosterType::Backward: return 4;
    case BallBoosterType::DestroyBossProtector: return -1;
  }
  return -1;
}

void BoosterFollower::Init(engine::Transform& targetBall, BallBoosterType ballBoosterType) {
  target = &targetBall.gameObject();
  // Placed at once, so the icon does not wait for the first Update to reach the ball.
  transform().SetPosition(targetBall.position());
  if (sprite.empty()) return;
  const int index = IconIndex(ballBoosterType);
  // Covers both the -1 of a kind without an icon and a list shorter than the index.
  if (index < 0 || index >= static_cast<int>(sprite.size()) || !image) return;
  image->sprite = sprite[static_cast<size_t>(index)];
}

void BoosterFollower::Update() {
  if (!target) {
    engine::Destroy(gameObject());
    return;
  }
  transform().SetPosition(target->transform().position());
}

}  // namespace zindra
