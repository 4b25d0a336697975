/*
 * Tests the holder that hands gameplay its templates and pictures, together with the art and level
 * files that go with it. The fixture makes one engine and one holder for each test; its tests
 * instantiate the holder's templates, check their tags, colliders and kinds, and step frames where
 * something has to move. The later tests work without the fixture, measuring painted pictures, the
 * atlas, the order of visible balls and the template names used by shipped levels. Positions in
 * the holder's arrays carry meaning, such as a colour value or a path count, so reordering an
 * array breaks its users.
 */
#include "game/level/mono_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/templates.h"
#include "game/art/ball_palette.h"
#include "game/art/ball_pictures.h"
#include "game/art/ball_renderer.h"
#include "game/art/game_art.h"
#include "game/art/game_templates.h"
#include "game/art/particle_effect.h"
#include "game/art/shell_renderer.h"
#include "game/core/level_loader.h"
#include "game/core/level_validator.h"
#include "game/core/pusher.h"
#include "game/core/sphere.h"
#include "game/core/trace.h"

namespace zindra {
namespace {

using engine::Vec3;

// Members are initialised in declaration order, so e must stay above holder, which is created in
// its scene.
class HolderTest : public ::testing::Test {
 protected:
  engine::Engine e;
  MonoUtils& holder = CreateMonoUtils(e.scene());

  engine::GameObject& Make(const engine::Template& what) {
    engine::GameObject* object = engine::Instantiate(what);
    EXPECT_NE(object, nullptr) << what.name;
    return *object;
  }
  // The cast drops a part frame instead of rounding: 0.99 seconds is 59.4 frames and runs 59.
  void StepSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.Iterate(engine::Engine::kHeadlessFrame);
  }
};

TEST_F(HolderTest, IsTheSceneInstanceUntilDestroyed) {
  EXPECT_EQ(MonoUtils::instance, &holder);
  e.scene().Destroy(holder.gameObject());
  // The frame runs before the check, so the test asks for the static pointer to be cleared by the
  // next frame, not at the moment of the Destroy call.
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(MonoUtils::instance, nullptr);
}

TEST_F(HolderTest, ColourTablesAreIndexedByTheColourValue) {
  ASSERT_EQ(holder.spheres.size(), 5u);
  ASSERT_EQ(holder.sphereColors.size(), 5u);
  // Template names count from one while the table counts from zero, so colour 2 is Sphere3.
  EXPECT_EQ(holder.spheres[2].name, "Sphere3");
  for (int i = 0; i < kNormalColourCount; ++i) {
    Sphere* ball = Make(holder.spheres[i]).GetComponent<Sphere>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->type, static_cast<BallType>(i));
    Sphere* shot = Make(holder.sphereColors[i]).GetComponent<Sphere>();
    ASSERT_NE(shot, nullptr);
    // Unlike the balls in spheres, whose type is the colour itself, these all share the type Color
    // and keep their colour in colorIndex. Code that reads type alone cannot tell them apart.
    EXPECT_EQ(shot->type, BallType::Color);
    EXPECT_EQ(shot->colorIndex, i);
  }
  // Five colour looks and the concealed one, which is what a hidden ball wears.
  ASSERT_EQ(holder.sphereMaterials.size(), 6u);
  auto* hidden = Make(holder.hidden).GetComponent<BallRenderer>();
  ASSERT_NE(hidden, nullptr);
  // Equal texture coordinates mean the same picture in the atlas, which shows that the sixth look,
  // at index 5, is the one a hidden ball wears.
  EXPECT_EQ(hidden->sprite.uv, holder.sphereMaterials[5].body.uv);
  auto* third = Make(holder.spheres[2]).GetComponent<BallRenderer>();
  EXPECT_EQ(third->sprite.uv, holder.sphereMaterials[2].body.uv);
}

TEST_F(HolderTest, TraceMarkerIsPickedByThePathCount) {
  ASSERT_EQ(holder.trace.size(), 2u);
  for (int paths = 1; paths <= 2; ++paths) {
    // The entry for a level with n paths sits at n - 1, so one path uses trace[0] and two paths
    // use trace[1].
    Trace* trace = Make(holder.trace[paths - 1]).GetComponent<Trace>();
    ASSERT_NE(trace, nullptr) << paths;
    EXPECT_EQ(trace->type, BallType::Trace);
    EXPECT_GT(trace->speed, 0) << "the marker runs at its template speed";
  }
}

// What the chain, shooter and level code rely on when they copy a ball template.
TEST_F(HolderTest, BallTemplatesCarryTagColliderAndKind) {
  struct Case {
    engine::Template what;
    BallType kind;
  };
  // Two kinds appear more than once: bomb and rainBomb are both Bomb, and both markers are Trace.
  // A kind alone therefore does not say which template a ball came from.
  std::vector<Case> cases = {{holder.pusher, BallType::Pusher},   {holder.multiColor, BallType::MultiColor},
                             {holder.bomb, BallType::Bomb},       {holder.rainBomb, BallType::Bomb},
                             {holder.hidden, BallType::Hidden},   {holder.black, BallType::Black},
                             {holder.convat, BallType::Convat},   {holder.ConSo, BallType::Conso},
                             {holder.BanhSet, BallType::BanhSet}, {holder.trace[0], BallType::Trace},
                             {holder.trace[1], BallType::Trace}};
  // The cast relies on the normal colours being the first BallType values, counted from 0 in the
  // same order as the table. A value inserted before them would shift every colour.
  for (int i = 0; i < kNormalColourCount; ++i) {
    cases.push_back({holder.spheres[i], static_cast<BallType>(i)});
    cases.push_back({holder.sphereColors[i], BallType::Color});
  }
  for (const Case& c : cases) {
    engine::GameObject& ball = Make(c.what);
    SCOPED_TRACE(c.what.name);
    EXPECT_EQ(ball.tag(), "Sphere");
    auto* collider = ball.GetComponent<engine::CircleCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius, Sphere::RADIUS);
    Sphere* sphere = ball.GetComponent<Sphere>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->type, c.kind);
    EXPECT_NE(ball.GetComponent<engine::SpriteRenderer>(), nullptr);
  }
  EXPECT_NE(Make(holder.pusher).GetComponent<Pusher>(), nullptr);
  // The rain's bomb falls as a shot, so the flying-ball rules apply to it.
  EXPECT_EQ(Make(holder.rainBomb).GetComponent<Sphere>()->status, BallStatus::Flying);
}

TEST_F(HolderTest, EveryRegisteredTemplateInstantiatesWithItsPictures) {
  for (const std::string& name : GameTemplateNames()) {
    SCOPED_TRACE(name);
    engine::GameObject* object = engine::Templates::Instantiate(e.scene(), name);
    ASSERT_NE(object, nullptr);
    for (auto* renderer : object->GetComponentsInChildren<engine::SpriteRenderer>(true))
      EXPECT_TRUE(renderer->sprite) << renderer->gameObject().name();
    for (auto* fx : object->GetComponentsInChildren<ParticleEffect>(true))
      for (const ParticleEmitter& emitter : fx->emitters) EXPECT_TRUE(emitter.sprite);
  }
  // With one object of every template in the scene, this frame also runs their first updates, so a
  // template that builds but cannot run fails here.
  e.Iterate(engine::Engine::kHeadlessFrame);
}

TEST_F(HolderTest, EveryTemplateTheHolderNamesIsRegistered) {
  // The fields are listed by hand, so a template field added to the holder is covered only once it
  // is added here. Lists of templates are appended by the loop below.
  std::vector<engine::Template> named = {
      holder.effectShield, holder.pusher, holder.multiColor, holder.bomb, holder.hidden, holder.black,
      holder.convat, holder.ConSo, holder.BanhSet, holder.sphereExplosion, holder.bombExplosion,
      holder.hiddenExplosion, holder.colorExplosion, holder.longSameExplosion, holder.rainBomb,
      holder.smokeHolePrefab, holder.ballShadow, holder.iceCover, holder.protectCover, holder.bonusText,
      holder.slider, holder.changeColorFX, holder.boss1, holder.bossplus, holder.boss2, holder.boss3, holder.boss4,
      holder.boss6, holder.boss7, holder.boss10, holder.boss2Fire, holder.DanLua, holder.DanLua1, holder.danBoss,
      holder.danIce, holder.boss3Fire, holder.levelboss, holder.BonusGem, holder.boss2FireHit,
      holder.boss2MissileHit, holder.boss3FireHit, holder.HieuUngBoss, holder.TrungCannon, holder.IceCoverFire,
      holder.effectshoot, holder.CongBang, holder.ProtectRing, holder.ItemGem};
  for (const auto* list : {&holder.shieldPrefab, &holder.sphereExplosionColors, &holder.spheres,
                           &holder.sphereColors, &holder.trace, &holder.breakIceFx, &holder.breakProtectFx,
                           &holder.items})
    named.insert(named.end(), list->begin(), list->end());
  for (const engine::Template& t : named) {
    // An empty field is reported apart from an unknown name, which tells a field that was never
    // filled from one that names an unregistered template.
    EXPECT_TRUE(t) << "an empty field";
    EXPECT_TRUE(engine::Templates::Has(t.name)) << t.name;
  }
  EXPECT_EQ(holder.items.size(), 6u);
  EXPECT_EQ(holder.shieldPrefab.size(), 5u);
  // BrokenShield is checked for its length only and has to match the five entries of shieldPrefab.
  EXPECT_EQ(holder.BrokenShield.size(), 5u);
  // Covers go up to nine layers (one digit in a level file); effects by layers left.
  EXPECT_EQ(holder.iceCoverSprites.size(), 9u);
  EXPECT_EQ(holder.protectCoverSprites.size(), 9u);
  EXPECT_EQ(holder.breakIceFx.size(), 9u);
  EXPECT_TRUE(holder.coinMoveTarget);
  EXPECT_TRUE(holder.scoreMoveTarget);
}

TEST_F(HolderTest, ProjectilesCarryTheTagsBallsReactTo) {
  struct Case {
    engine::Template what;
    const char* tag;
  };
  // For the two lists, only entry 0 of shieldPrefab and of items is checked.
  for (const Case& c : {Case{holder.boss2Fire, "Boss2Fire"}, Case{holder.boss3Fire, "Boss3Fire"},
                        Case{holder.danIce, "IceFire"}, Case{holder.ProtectRing, "ProtectRing"},
                        Case{holder.shieldPrefab[0], "Shield"}, Case{holder.items[0], "Item"}}) {
    engine::GameObject& object = Make(c.what);
    EXPECT_EQ(object.tag(), c.tag) << c.what.name;
    // Asks for the base collider type, so the shape is left open, while a ball must have a circle
    // of exactly Sphere::RADIUS.
    EXPECT_NE(object.GetComponent<engine::Collider>(), nullptr) << c.what.name;
  }
}

TEST_F(HolderTest, PusherWheelsTurnTheWayTheyAreTold) {
  engine::GameObject& object = Make(holder.pusher);
  Pusher* pusher = object.GetComponent<Pusher>();
  engine::Transform* wheel = object.transform().Find("Wheel1");
  ASSERT_NE(wheel, nullptr);
  auto* animator = wheel->gameObject().GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Code that turns the wheels goes through anim1 and anim2, so anim1 has to be the animator on
  // the child named Wheel1 and not some other one on the pusher.
  EXPECT_EQ(pusher->anim1.get(), animator);
  EXPECT_NE(pusher->anim2.get(), nullptr);
  // A frame runs before every look at the state, here and after each trigger. The test asks for
  // the change by the next frame, not from SetTrigger itself.
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(animator->currentState(), "Forward");
  animator->SetTrigger("backward");
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(animator->currentState(), "Backward");
  animator->SetTrigger("forward");
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(animator->currentState(), "Forward");
}

TEST_F(HolderTest, NumberBallShellOpensAndClosesWithItsAnimations) {
  engine::GameObject& object = Make(holder.ConSo);
  auto* skeleton = object.GetComponentInChildren<engine::SkeletonAnimation>(true);
  auto* shell = object.GetComponent<ShellRenderer>();
  ASSERT_NE(skeleton, nullptr);
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(skeleton->HasAnimation("open"));
  EXPECT_TRUE(skeleton->HasAnimation("close"));
  Sphere* ball = object.GetComponent<Sphere>();
  ASSERT_TRUE(ball->Effect);
  EXPECT_FALSE(ball->Effect->activeSelf()) << "the glow shows only while the number does";
  // Openness runs from 0 for a closed shell to 1 for an open one, and a new ball starts closed.
  EXPECT_FLOAT_EQ(shell->openness(), 0);
  skeleton->SetAnimation(0, "open", false);
  // The step has to cover the whole animation, and openness has to rest at its end value
  // afterwards. An animation longer than 0.6 seconds needs a longer step here and after "close".
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(shell->openness(), 1);
  skeleton->SetAnimation(0, "close", false);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(shell->openness(), 0);
}

TEST_F(HolderTest, EffectsRemoveThemselvesButTheHoleSmokeStays) {
  // Held through Ref because the burst removes itself: the Ref turns false once its object is
  // gone, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> burst = &Make(holder.sphereExplosionColors[1]);
  engine::Ref<engine::GameObject> smoke = &Make(holder.smokeHolePrefab);
  // Early enough to catch the burst with particles alive; the four seconds after it are long
  // enough for the burst to end and be removed.
  StepSeconds(0.1f);
  EXPECT_GT(burst->GetComponent<ParticleEffect>()->liveParticles(), 0);
  StepSeconds(4);
  EXPECT_FALSE(burst);
  ASSERT_TRUE(smoke);
  EXPECT_GT(smoke->GetComponent<ParticleEffect>()->liveParticles(), 0) << "the smoke keeps streaming";
}

TEST_F(HolderTest, BallSymbolFollowsTheBallsRollingRecord) {
  engine::GameObject& object = Make(holder.spheres[0]);
  auto* look = object.GetComponent<BallRenderer>();
  Sphere* ball = object.GetComponent<Sphere>();
  e.Iterate(engine::Engine::kHeadlessFrame);
  // Rolling toward +x turns the ball backward about +y; the record wraps at 0 on the way.
  ball->rollAngles = {0, 30, 0};
  e.Iterate(engine::Engine::kHeadlessFrame);
  // Comes after the frame that saw 30 degrees, so the roll is measured from there. Counted from 0,
  // the steps below would add up to 60 degrees instead of 90.
  look->ResetRoll();
  // Each value is 30 degrees below the one before it: 30 to 0, then 0 to 330 across the wrap, then
  // 330 to 300. Together they make a turn of -90 about +y.
  for (float y : {0.0f, 330.0f, 300.0f}) {
    ball->rollAngles = {0, y, 0};
    e.Iterate(engine::Engine::kHeadlessFrame);
  }
  // 30 -> 0 -> 330 -> 300 is 90 degrees of rolling: the front symbol now faces the way
  // the ball travelled.
  Vec3 front = look->FrontDirection();
  EXPECT_NEAR(front.x, 1, 1e-4);
  EXPECT_NEAR(front.z, 0, 1e-4);
}

TEST(GameArtTest, FiveColoursStandApartInGreyscaleAndBySymbol) {
  const GameArt& art = GameArt::Get();
  // Averages over the picture with alpha as the weight, so clear corners do not count and soft
  // edges count in part. The three colour factors are the Rec. 709 luminance weights; they add up
  // to 1, so pure white gives 1. A fully clear picture gives 0 instead of dividing by zero.
  auto luminance = [](const engine::Image& image, bool alphaOnly) {
    double sum = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        engine::Color c = image.GetPixel(x, y);
        double l = alphaOnly ? 1 : 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        sum += l * c.a;
        weight += c.a;
      }
    return weight > 0 ? sum / weight : 0;
  };
  std::array<double, 5> grey{};
  std::array<engine::Image, 5> symbols;
  for (int i = 0; i < 5; ++i) {
    // Scaled from 0..1 to 0..255, so the limits of 35 and 10 below are in grey levels.
    grey[i] = luminance(art.PaintPicture(art::BallBodyPicture(i)), false) * 255;
    symbols[i] = art.PaintPicture(art::BallSymbolPicture(i));
  }
  // These index grey and BallColours() directly, so their order must stay that of the palette.
  enum { Blue, Green, Purple, Red, Yellow };
  // The pairs colour blindness merges by hue must differ clearly in brightness; every
  // pair a little.
  const std::pair<int, int> merged[] = {{Red, Green}, {Green, Yellow}, {Red, Yellow}, {Blue, Purple}, {Blue, Green}};
  for (auto [a, b] : merged)
    EXPECT_GT(std::fabs(grey[a] - grey[b]), 35) << art::BallColours()[a].name << " vs " << art::BallColours()[b].name;
  // b starts after a, so each pair is compared once and no colour is compared with itself; five
  // colours make ten pairs.
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b)
      EXPECT_GT(std::fabs(grey[a] - grey[b]), 10) << art::BallColours()[a].name << " vs " << art::BallColours()[b].name;
  // No two symbols share a shape: their silhouettes overlap well under fully.
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) {
      // The ratio is the shared area over the total area covered: identical shapes give 1 and
      // shapes that never meet give 0. With 100 pixels covered by either symbol, 60 shared ones
      // give 0.6 and pass, while 80 give 0.8 and fail.
      double both = 0, either = 0;
      for (int y = 0; y < symbols[a].height(); ++y)
        for (int x = 0; x < symbols[a].width(); ++x) {
          // Only pixels above 0.7 alpha belong to the shape, which keeps soft edges out. Both
          // pictures are read at the same coordinates within the first one's bounds, so all
          // symbols must be painted at one size.
          bool in1 = symbols[a].GetPixel(x, y).a > 0.7f, in2 = symbols[b].GetPixel(x, y).a > 0.7f;
          both += in1 && in2;
          either += in1 || in2;
        }
      EXPECT_LT(both / either, 0.75) << art::BallColours()[a].name << " and " << art::BallColours()[b].name;
    }
}

TEST(GameArtTest, PicturesFitOneAtlasAndPaintAtTheirSlotsSize) {
  const GameArt& art = GameArt::Get();
  // Some GPUs do not accept textures wider than this, so new pictures have to fit without widening
  // the atlas past it.
  EXPECT_LE(art.atlas().texture()->width(), 4096);
  for (const std::string& name : art.Names()) EXPECT_TRUE(art.atlas().Has(name)) << name;
  EXPECT_TRUE(art.Sprite(art::kGlossPicture));
  // A picture paints at the size its atlas slot was laid out for.
  engine::Image body = art.PaintPicture(art::BallBodyPicture(0));
  EXPECT_EQ(body.width(), art::kBallPixels);
  // The body must be solid at its centre and fully clear in its corner, as a disc inside a square
  // is.
  EXPECT_GT(body.GetPixel(art::kBallPixels / 2, art::kBallPixels / 2).a, 0.99f);
  EXPECT_EQ(body.GetPixel(0, 0).a, 0.0f);
}

TEST(BallPositionsTest, FrontsFirstAlternatingChainsVisibleOnly) {
  // Half the visible width and height around the origin. A ball counts as visible only strictly
  // inside, so x = 3.6 is already out.
  const engine::Vec2 half{3.6f, 6.4f};
  const Vec3 a0{0, 0}, a1{1, 0}, a2{2, 0}, b0{0, 1}, b1{1, 1}, b2{2, 1}, b3{3, 1};
  const Vec3 offRight{3.7f, 0}, offTop{0, 6.5f}, onEdge{3.6f, 0};
  struct Case {
    std::string what;
    std::vector<std::vector<Vec3>> chains;
    std::vector<Vec3> expected;
  };
  // Round n takes ball n of each chain in turn, and a chain that has run out is passed over, so
  // {a0} with {b0, b1, b2, b3} gives a0, b0, b1, b2, b3. The number of rounds is the longer of the
  // first two chains: in the last case that is 1, so the third chain gives a1 and never reaches
  // a2.
  const std::vector<Case> cases = {
      {"no chains", {}, {}},
      {"one chain in order", {{a0, a1, a2}}, {a0, a1, a2}},
      {"two chains interleave", {{a0, a1}, {b0, b1}}, {a0, b0, a1, b1}},
      {"the longer second chain sets the count", {{a0}, {b0, b1, b2, b3}}, {a0, b0, b1, b2, b3}},
      {"balls off screen or on its edge are left out", {{a0, offRight, a2}, {offTop, onEdge}}, {a0, a2}},
      {"a third chain is walked only as far as the first two", {{a0}, {b0}, {a1, a2}}, {a0, b0, a1}},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleBallPositions(c.chains, half), c.expected) << c.what;
}

TEST(LevelTemplatesTest, ShippedLevelsNameOnlyRegisteredTemplates) {
  // Has to run first, because RegisteredTemplates() supplies the names the level files are checked
  // against.
  RegisterGameTemplates();
  std::ostringstream report;
  // Any result but 0 fails the test, and the report collected in the stream is then printed to
  // show what was found.
  EXPECT_EQ(CheckLevelFolder(DefaultLevelsDir(), report, RegisteredTemplates()), 0) << report.str();
}

}  // namespace
}  // namespace zindra
