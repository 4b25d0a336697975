#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/key.h"
#include "engine/net/open_address.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/level_loader.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/progress/temp_settings.h"
#include "tests/support/temp_folder.h"

namespace zindra::testing {

// The game's scenes in a headless engine, with settings in a temporary folder and a
// levels folder of `levelCount` copies of the first installed level (the installed
// levels themselves with kInstalledLevels). Music is switched
// off (nothing renders tracks) and addresses are recorded instead of opened. Taps go
// through the engine's input, at the screen point of an interface element, and reach the
// world through the scene's camera.
class SceneFixture {
 public:
  static constexpr int kInstalledLevels = 0;

  explicit SceneFixture(int levelCount = 12) {
    if (levelCount != kInstalledLevels) {
      levelsFolder_.emplace("zindra-levels");
      levelsDir_ = levelsFolder_->path();
      for (int level = 1; level <= levelCount; ++level)
        std::filesystem::copy_file(LevelFilePath(DefaultLevelsDir(), 1), LevelFilePath(levelsDir_, level));
    }
    CPlayerPrefs::SetBool(PrefKeys::MUSIC_ENABLED, false);
    engine::SetOpenAddressRecordOnly(true);
    engine::ClearRecordedOpenedAddresses();
    // As a platform would: pointer positions reach the world through the scene's camera.
    engine::UseMainCameraForInput(e);
    RegisterGameScenes(e, {levelsDir_, /*remoteRoot=*/""});
  }
  ~SceneFixture() {
    engine::ClearRecordedOpenedAddresses();
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
  }
  SceneFixture(const SceneFixture&) = delete;
  SceneFixture& operator=(const SceneFixture&) = delete;

  void Open(int sceneIndex) {
    e.LoadSceneImmediately(sceneIndex);
    Frame();
  }
  void Frame() { e.Iterate(engine::Engine::kHeadlessFrame); }
  void StepSeconds(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += static_cast<float>(engine::Engine::kHeadlessFrame)) Frame();
  }
  // Steps until `done` holds or `maxFrames` ran; true when it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  engine::GameObject* Find(const std::string& name) { return e.scene().Find(name); }
  engine::GameObject& Get(const std::string& name) {
    engine::GameObject* object = Find(name);
    if (!object) ADD_FAILURE() << "no object named " << name;
    return *object;
  }

  // Presses and releases the pointer on the middle of the element.
  void Tap(engine::GameObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << element.name() << " is no interface element";
    engine::Rect bounds = rect->CanvasRect();
    engine::Vec2 screen =
        rect->canvas()->CanvasToScreen({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    e.input().PushPointerDown(screen);
    Frame();
    e.input().PushPointerUp(screen);
    Frame();
  }
  void PressKey(engine::Key key) {
    e.input().PushKeyDown(key);
    Frame();
    e.input().PushKeyUp(key);
    Frame();
  }

  const std::filesystem::path& levelsDir() const { return levelsDir_; }

  TempSettings settings;
  engine::Engine e;

 private:
  // No value with kInstalledLevels; levelsDir_ is then empty, which means the installed ones.
  std::optional<TempFolder> levelsFolder_;
  std::filesystem::path levelsDir_;
};

}  // namespace zindra::testing
