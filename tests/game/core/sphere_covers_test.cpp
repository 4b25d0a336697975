/*
 * Checks balls instantiated from the templates that the fixture creates in its test scene: their
 * tag, type and collider, the sprites of their ice and protect covers, and the repainting done by
 * a colour shot. A test ball gets its controller, position and path segment by hand and is
 * inserted into the chain before the scene is stepped. Expected pictures are read from the same
 * holder the balls came from, so the comparisons follow the templates and not fixed values.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "game/art/ball_renderer.h"
#include "game/art/game_templates.h"
#include "game/level/mono_utils.h"
#include "tests/game/core/sphere_test_scene.h"

// The ball with the game's own templates and template holder: what it makes and shows.

namespace zindra {
namespace {

using engine::Vec3;
using test::BallScene;
using T = BallType;

// Sprites of one atlas are the same picture when they cut the same part of it.
bool SamePicture(const engine::Sprite& a, const engine::Sprite& b) {
  return a.texture == b.texture && a.uv == b.uv && a.size == b.size;
}

class SphereWithTemplates : public testing::Test {
 protected:
  SphereWithTemplates() : holder(CreateMonoUtils(scene.e.scene())) {}

  // A ball from the holder's template for colour `colour`, on the chain at `along`.
  Sphere& ChainBall(int colour, float along) {
    engine::GameObject* object = engine::Instantiate(holder.spheres[static_cast<size_t>(colour)]);
    Sphere& ball = *object->GetComponent<Sphere>();
    ball.controller = scene.chain;
    // PointAt writes the segment it lands on here; pathIndex must name the segment that belongs to
    // the position just set.
    int segment = 0;
    ball.transform().SetPosition(scene.PointAt(along, &segment));
    ball.pathIndex = segment;
    // Inserting at Count() appends, so balls have to be made front to back: the colour shot test
    // makes the one at 8 first, then the one at 8 - D.
    scene.chain->Insert(ball, scene.chain->Count());
    return ball;
  }

  const engine::Sprite& CoverSprite(const engine::Ref<engine::GameObject>& cover) const {
    return cover->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite;
  }

  // Members are built in declaration order, so `scene` must stay above `holder`, whose initialiser
  // already uses it.
  BallScene scene;
  MonoUtils& holder;
};

TEST_F(SphereWithTemplates, BallTemplatesCarryTheirKindAndATouchingTrigger) {
  // The colour index doubles as the BallType value, so the order of holder.spheres has to match
  // the enum.
  for (int colour = 0; colour < kNormalColourCount; ++colour) {
    engine::GameObject* object = engine::Instantiate(holder.spheres[static_cast<size_t>(colour)]);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->CompareTag("Sphere"));
    ASSERT_NE(object->GetComponent<Sphere>(), nullptr);
    EXPECT_EQ(object->GetComponent<Sphere>()->type, static_cast<T>(colour));
    auto* collider = object->GetComponent<engine::CircleCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius, Sphere::RADIUS);
  }
}

TEST_F(SphereWithTemplates, ACoveredBallShowsItsLayersAndLosesThemOneByOne) {
  Sphere& ball = ChainBall(2, 6);
  ball.iceLayer = 3;
  scene.Step();
  ASSERT_TRUE(ball.iceCover);
  // A Ref turns false once its object is destroyed, which lets the last checks ask about the cover
  // without touching a dead object.
  engine::Ref<engine::GameObject> cover = ball.iceCover;
  EXPECT_EQ(&cover->transform().parent()->gameObject(), &scene.chain->gameObject());
  // The picture index is the number of layers left minus one: three layers show sprite 2, and the
  // first BreakIce brings sprite 1.
  EXPECT_TRUE(SamePicture(CoverSprite(cover), holder.iceCoverSprites[2]));
  EXPECT_NEAR(cover->transform().position().z, ball.transform().position().z - 0.27f, 1e-5f);
  ASSERT_TRUE(ball.shadow);

  ball.BreakIce();
  EXPECT_TRUE(SamePicture(CoverSprite(cover), holder.iceCoverSprites[1]));
  // The break effect sits on the ball, in front of it, for a second.
  ASSERT_EQ(ball.transform().childCount(), 1);
  // The cover hangs under the chain's object and not under the ball, so the effect is the ball's
  // only child and index 0 finds it.
  engine::Ref<engine::GameObject> fx = &ball.transform().GetChild(0)->gameObject();
  EXPECT_EQ(fx->name(), holder.breakIceFx[2].name);
  EXPECT_NEAR(fx->transform().localPosition().z, -0.3f, 1e-5f);
  scene.StepSeconds(1.1f);
  EXPECT_FALSE(fx);

  // These two calls take the remaining two of the three layers; the cover is then expected to be
  // gone, not just to show another sprite.
  ball.BreakIce();
  ball.BreakIce();
  scene.Step();
  EXPECT_FALSE(cover);
  EXPECT_FALSE(ball.iceCover);
}

TEST_F(SphereWithTemplates, BossFireBringsAProtectCoverThatFollowsTheBall) {
  scene.chain->defaultSpeed = 1;
  Sphere& ball = ChainBall(0, 4);
  scene.Step();
  ball.OnTriggerEnter(test::MakeTagged(scene.e, "Boss3Fire"));
  ASSERT_TRUE(ball.protectCover);
  EXPECT_TRUE(SamePicture(CoverSprite(ball.protectCover), holder.protectCoverSprites[0]));
  // The chain moves at 1 here, so a cover left where it was made would miss the ball by far more
  // than the tolerance.
  scene.StepSeconds(1);
  const Vec3 at = ball.transform().position();
  EXPECT_NEAR(ball.protectCover->transform().position().x, at.x, 1e-5f);
  EXPECT_NEAR(ball.shadow->transform().position().x, at.x + 0.07f, 1e-5f);
}

TEST_F(SphereWithTemplates, AColourShotPaintsTheBallsItTakes) {
  scene.chain->defaultSpeed = 0;
  Sphere& a = ChainBall(0, 8);
  Sphere& b = ChainBall(1, 8 - BallScene::D);
  b.SetLeader(&a);
  // The shot starts one unit below `b` and flies straight up at it; `a`, linked directly ahead,
  // has to be painted as well.
  engine::GameObject* shotObject = engine::Instantiate(holder.sphereColors[3], b.transform().position() + Vec3{0, -1, 0});
  Sphere& shot = *shotObject->GetComponent<Sphere>();
  ASSERT_EQ(shot.colorIndex, 3);
  shot.status = BallStatus::Preparing;
  shot.flyingDirection = {0, 1, 0};
  shot.Fly();
  scene.StepSeconds(0.5f);
  for (Sphere* s : {&a, &b}) {
    EXPECT_EQ(s->type, T::Sphere4);
    EXPECT_TRUE(SamePicture(s->GetComponent<BallRenderer>()->sprite, holder.sphereMaterials[3].body));
  }
}

}  // namespace
}  // namespace zindra
