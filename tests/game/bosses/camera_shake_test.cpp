// The camera shake: a jolt is an offset from the camera's rest and is taken off however it
// ends, its routine finished, stopped, or gone with its owner.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/bosses/camera_shake.h"

namespace zindra {
namespace {

using engine::Vec3;

// No axis is zero, so a shake that put the camera back at the origin instead of its own rest would
// be noticed.
constexpr Vec3 kRest{1, 2, -10};

struct ShakeScene {
  // The members declared below are already built when this body runs, so the camera can be placed
  // here. The rest position is set and one frame passes before any jolt starts.
  ShakeScene() {
    camera.transform().SetPosition(kRest);
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) e.Iterate(engine::Engine::kHeadlessFrame);
  }
  Vec3 Offset() const { return camera.transform().position() - kRest; }

  engine::Engine e;
  engine::GameObject& camera = e.scene().CreateObject("Main Camera");
  CameraShake& shake = camera.AddComponent<CameraShake>();
  // The routine runs on an object apart from the camera, so a test can stop, switch off or destroy
  // the owner while the camera lives on.
  engine::GameObject& owner = e.scene().CreateObject("Boss");
  engine::Component& boss = owner.AddComponent<engine::Component>();
};

// The comparison is exact on purpose: even a small rounding remainder left by a jolt counts as not
// being at rest.
void ExpectAtRest(const ShakeScene& scene) {
  EXPECT_EQ(scene.Offset().x, 0);
  EXPECT_EQ(scene.Offset().y, 0);
  EXPECT_EQ(scene.Offset().z, 0);
}

TEST(CameraShake, AJoltMovesTheCameraNearItsRestAndEndsThere) {
  ShakeScene scene;
  scene.boss.StartRoutine(scene.shake.Shake(0.15f, 0.4f));
  bool moved = false;
  // 0.15 s is about 9 frames, so these 8 checks fall within the jolt. The offset is never
  // negative, and y gets at most half the strength, 0.2 of 0.4.
  for (int frame = 0; frame < 8; ++frame) {
    const Vec3 offset = scene.Offset();
    EXPECT_GE(offset.x, 0);
    EXPECT_LE(offset.x, 0.4f);
    EXPECT_GE(offset.y, 0);
    EXPECT_LE(offset.y, 0.2f);
    EXPECT_EQ(offset.z, 0);
    // An offset of zero would satisfy all the ranges above, so the test also needs to see real
    // movement at least once.
    moved = moved || offset.x > 0 || offset.y > 0;
    scene.Step();
  }
  EXPECT_TRUE(moved);
  scene.Step(3);
  ExpectAtRest(scene);
}

TEST(CameraShake, OverlappingJoltsEndAtRest) {
  ShakeScene scene;
  scene.boss.StartRoutine(scene.shake.Shake(0.3f, 0.4f));
  scene.Step(2);
  scene.boss.StartRoutine(scene.shake.Shake(0.1f, 0.8f));
  // The long jolt lasts about 18 frames. The short one starts at frame 2 and lasts about 6, so at
  // frame 10 only the long one is running.
  scene.Step(8);
  // The short one is over; the long one still leads the camera, from the rest.
  EXPECT_LE(scene.Offset().x, 0.4f);
  scene.Step(20);
  ExpectAtRest(scene);
}

TEST(CameraShake, AJoltCutShortLeavesTheCameraAtRest) {
  struct Case {
    const char* name;
    void (*cut)(ShakeScene&);
  } cases[] = {
      {"its routines stopped", [](ShakeScene& s) { s.boss.StopAllRoutines(); }},
      {"its owner destroyed", [](ShakeScene& s) { engine::Destroy(s.owner); }},
      {"its owner switched off", [](ShakeScene& s) { s.owner.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShakeScene scene;
    // A full second is far longer than the five frames stepped here, so only the cut can have
    // brought the camera back.
    scene.boss.StartRoutine(scene.shake.Shake(1, 0.4f));
    scene.Step(3);
    c.cut(scene);
    scene.Step(2);
    ExpectAtRest(scene);
  }
}

}  // namespace
}  // namespace zindra
