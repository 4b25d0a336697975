#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/art/game_templates.h"
#include "game/bosses/bullet.h"
#include "game/level/mono_utils.h"
#include "tests/game/core/sphere_test_scene.h"

namespace zindra::test {

// A bare chain (BallScene) with the game's templates and template holder, for projectiles
// and the balls they touch. Its balls stand still, so a shot aimed at one meets it.
class ProjectileScene : public BallScene {
 public:
  ProjectileScene() : holder(CreateMonoUtils(e.scene())) { chain->defaultSpeed = 0; }

  // A ball from the holder's template for colour `colour`, on the chain at `along`.
  Sphere& ChainBall(int colour, float along) {
    engine::GameObject* object = engine::Instantiate(holder.spheres[static_cast<size_t>(colour)]);
    Sphere& ball = *object->GetComponent<Sphere>();
    ball.controller = chain;
    int segment = 0;
    ball.transform().SetPosition(PointAt(along, &segment));
    ball.pathIndex = segment;
    chain->Insert(ball, chain->Count());
    return ball;
  }

  // A copy of projectile template `name` at `at`, armed as a boss arms it, aimed at `target`.
  Bullet& Shoot(const std::string& name, engine::Vec3 at, NEW_BULLET_TYPE effect,
                BulletDirection direction = BulletDirection::TopDown, float speed = 2) {
    engine::GameObject* object = engine::Instantiate(name, at);
    Bullet& bullet = *object->GetComponent<Bullet>();
    bullet.Init(speed, target(), direction, effect);
    return bullet;
  }

  // Where MoveToPlayer shots aim.
  engine::Transform& target() {
    if (!target_) target_ = &e.scene().CreateObject("Target");
    return target_->transform();
  }

  MonoUtils& holder;

 private:
  engine::GameObject* target_ = nullptr;
};

}  // namespace zindra::test
