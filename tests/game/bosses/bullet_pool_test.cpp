#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "game/art/template_names.h"
#include "game/bosses/bullet_pool.h"
#include "game/bosses/bullets.h"
#include "tests/game/bosses/projectile_scene.h"

// The pooled straight shot and its pool.

namespace zindra {
namespace {

using engine::GameObject;
using engine::Vec3;
using test::ProjectileScene;

struct PoolScene : ProjectileScene {
  BulletPool& pool = MakePool();

  BulletPool& MakePool() {
    BulletPool& p = e.scene().CreateObject("BulletPool").AddComponent<BulletPool>();
    p.pooledBullet = {names::kPooledBullet};
    return p;
  }
  // A shot from the pool, sent off.
  GameObject* Launch(Vec3 from, Vec3 dir, NEW_BULLET_TYPE effect = NEW_BULLET_TYPE::None) {
    GameObject* shot = pool.GetBullet();
    if (!shot) return nullptr;
    shot->transform().SetPosition(from);
    Bullets& bullets = *shot->GetComponent<Bullets>();
    bullets.Init(3, effect);
    bullets.SetMoveDirection(dir);
    shot->SetActive(true);
    return shot;
  }
};

TEST(BulletPool, HandsOutFreeCopiesFirstAndGrowsWhenAllAreOut) {
  PoolScene scene;
  scene.Step();
  EXPECT_EQ(BulletPool::bulletPoolInstanse, &scene.pool);
  GameObject* a = scene.Launch({0, 30, 0}, {1, 0, 0});
  GameObject* b = scene.Launch({0, 32, 0}, {1, 0, 0});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(scene.pool.bullets.size(), 2u);

  // Back in the pool, a copy is handed out again before anything new is made.
  a->SetActive(false);
  EXPECT_EQ(scene.pool.GetBullet(), a);
  EXPECT_EQ(scene.pool.bullets.size(), 2u);

  // A pool that may not grow answers none once every copy is out.
  scene.Launch({0, 34, 0}, {1, 0, 0});
  scene.pool.notEnoughBulletsInPool = false;
  EXPECT_EQ(scene.pool.GetBullet(), nullptr);
  EXPECT_EQ(scene.pool.bullets.size(), 2u);

  // A copy something else removed is forgotten, not handed out.
  engine::Destroy(*b);
  b->SetActive(false);
  EXPECT_EQ(scene.pool.GetBullet(), nullptr);
  scene.Step();
  EXPECT_EQ(scene.pool.GetBullet(), nullptr);
  EXPECT_EQ(scene.pool.bullets.size(), 1u);
}

TEST(BulletPool, AShotFliesThreeSecondsEachTimeItIsSentOff) {
  PoolScene scene;
  scene.Step();
  GameObject* shot = scene.Launch({0, 30, 0}, {1, 0, 5});
  scene.StepSeconds(1);
  EXPECT_NEAR(shot->transform().position().x, 3, 0.06f);
  EXPECT_NEAR(shot->transform().position().z, 0, 1e-6f) << "it flies in the plane of the chains";
  scene.StepSeconds(1.9f);
  EXPECT_TRUE(shot->activeSelf());
  scene.StepSeconds(0.2f);
  EXPECT_FALSE(shot->activeSelf());

  // Called back early and sent off again, it gets its full three seconds anew.
  GameObject* again = scene.Launch({0, 30, 0}, {1, 0, 0});
  ASSERT_EQ(again, shot);
  scene.StepSeconds(2);
  again->SetActive(false);
  scene.Launch({0, 30, 0}, {1, 0, 0});
  scene.StepSeconds(2.5f);
  EXPECT_TRUE(shot->activeSelf());
  scene.StepSeconds(0.6f);
  EXPECT_FALSE(shot->activeSelf());
}

TEST(BulletPool, APooledShotActsOnEveryRollingBallItPasses) {
  PoolScene scene;
  std::vector<Sphere*> row;
  for (int i = 0; i < 4; ++i) row.push_back(&scene.ChainBall(1, 4 + i * 1.5f));
  row[2]->status = BallStatus::Flying;
  scene.Step();
  const Vec3 start = row[0]->transform().position() - Vec3{1.5f, 0, 0};
  GameObject* shot = scene.Launch(start, {1, 0, 0}, NEW_BULLET_TYPE::IceCover);
  scene.StepSeconds(2.9f);
  EXPECT_EQ(row[0]->iceLayer, 1);
  EXPECT_EQ(row[1]->iceLayer, 1);
  EXPECT_EQ(row[2]->iceLayer, 0) << "a ball in flight";
  EXPECT_EQ(row[3]->iceLayer, 1);
  EXPECT_TRUE(shot->activeSelf()) << "not used up by the balls";
}

}  // namespace
}  // namespace zindra
