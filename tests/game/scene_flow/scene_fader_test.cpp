/*
 * Steps a headless engine frame by frame to check that a scene change through the fader happens in
 * the dark. The fixture counts loads and notes the engine time of the latest one; the tests set
 * these against the shade's alpha and enabled flag. Frames have a fixed length, so fade durations
 * can be checked to within one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "engine/ui/ui_image.h"
#include "game/progress/pref_keys.h"
#include "game/scene_flow/scene_loading.h"
#include "game/scene_flow/scene_persistent.h"
#include "game/scene_flow/scene_screen_fader.h"
#include "game/scenes/scene_templates.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

// Two empty scenes and the services object with the fader, as after the start scene.
class FaderTest : public ::testing::Test {
 protected:
  FaderTest() {
    CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
    RegisterSceneTemplates();
    for (int index : {1, 2}) e.RegisterScene(index, "scene" + std::to_string(index), [](engine::Scene&) {});
    e.LoadSceneImmediately(1);
    engine::Templates::Instantiate(e.scene(), DonotDestroyOnLoad::kTemplateName);
    // Subscribed after scene 1 has loaded, so `loads` counts just the changes a test asks for.
    e.sceneLoaded.Subscribe([this](const std::string&) {
      ++loads;
      loadedAt = engine::Time::time;
    });
    Frame();
  }
  void Frame() { e.Iterate(engine::Engine::kHeadlessFrame); }
  ScreenFader& fader() { return *ScreenFader::instance; }
  bool shading() { return fader().image->enabled(); }

  // Declared before the engine: the store is open before the engine exists and closes after it is
  // gone.
  testing::TempSettings settings;
  engine::Engine e;
  int loads = 0;
  float loadedAt = -1;
};

constexpr float kFrame = static_cast<float>(engine::Engine::kHeadlessFrame);

TEST_F(FaderTest, ThroughTheFaderTheSceneLoadsAfterTheFadeOutAndClearsAfterTheFadeIn) {
  ASSERT_NE(ScreenFader::instance, nullptr);
  const float start = engine::Time::time;
  SceneLoading::LoadScene(2, true);
  EXPECT_TRUE(shading()) << "the shade is on at once";
  float clearedAt = -1, peakAlpha = 0, alphaAtLoad = -1;
  for (int frame = 0; frame < 120 && clearedAt < 0; ++frame) {
    Frame();
    peakAlpha = std::max(peakAlpha, fader().image->color.a);
    // Sampled after the frame that loaded, when the fade-in may already have taken a step, hence
    // the bound of 0.9 below instead of 1.
    if (loads == 1 && alphaAtLoad < 0) alphaAtLoad = fader().image->color.a;
    if (loads == 0) {
      EXPECT_EQ(e.activeSceneIndex(), 1) << "no load before the fade-out ends";
    }
    if (!shading()) clearedAt = engine::Time::time;
  }
  ASSERT_EQ(loads, 1);
  EXPECT_EQ(e.activeSceneIndex(), 2);
  // A fade can end only on a frame, so each half may be off by one; the 1e-4 absorbs float
  // rounding.
  EXPECT_NEAR(loadedAt - start, ScreenFader::DURATION, kFrame + 1e-4f);
  EXPECT_NEAR(clearedAt - loadedAt, ScreenFader::DURATION, kFrame + 1e-4f);
  EXPECT_GT(alphaAtLoad, 0.9f) << "the old scene goes while the screen is dark";
  EXPECT_FLOAT_EQ(peakAlpha, 1);
  EXPECT_FLOAT_EQ(fader().image->color.a, 0);
  EXPECT_TRUE(fader().gameObject().dontDestroyOnLoad()) << "the fader lives on the services object";
}

TEST_F(FaderTest, WithoutTheFaderTheSceneLoadsAtTheEndOfTheFrame) {
  SceneLoading::LoadScene(2, false);
  Frame();
  EXPECT_EQ(e.activeSceneIndex(), 2);
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(shading());
}

TEST_F(FaderTest, AskedTwiceWhileFadingItLoadsOnce) {
  SceneLoading::LoadScene(2, true);
  Frame();
  // Names the other scene on purpose: ending in scene 2 with one load shows that this request was
  // dropped, not queued.
  SceneLoading::LoadScene(1, true);
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(e.activeSceneIndex(), 2);
}

TEST_F(FaderTest, AnUnknownSceneFadesBackIntoTheCurrentOne) {
  SceneLoading::LoadScene(7, true);
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_FALSE(shading());
  EXPECT_FALSE(fader().isChangingScene()) << "a later scene change still works";
}

}  // namespace
}  // namespace zindra
