/*
 * Checks a level's file before any scene exists, then registers a scene that builds the camera,
 * the track and the level, and enters it at once. The scene's callback holds the loaded attacks,
 * so building it reads no file. The summary functions find the running level through its static
 * instance, so they can be called with no level present and then leave the summary as it was.
 */
#include "game/app/level_scene.h"

#include <iostream>
#include <memory>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/app/run_summary.h"
#include "game/art/game_templates.h"
#include "game/art/path_track.h"
#include "game/core/level_loader.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"

namespace zindra {

namespace {
// Half the portrait play area's height in world units (720x1280 design pixels at 100 px a unit).
constexpr float kPlayAreaHalfHeight = 6.4f;
constexpr int kLevelSceneIndex = 2;
}  // namespace

bool RegisterLevelScene(engine::Engine& engine, int level, const std::filesystem::path& levelsDir) {
  // The level file names templates, so they must be known before it is checked.
  RegisterGameTemplates();
  LevelLoadResult loaded = LoadLevel(level, levelsDir);
  if (!loaded.ok()) {
    for (const LevelError& e : loaded.errors) std::cerr << FormatLevelError(e) << "\n";
    return false;
  }
  // Shared and const because the callback outlives this call: its captured copy keeps the attacks
  // alive for as long as the scene stays registered.
  auto attacks = std::make_shared<const Attacks>(std::move(*loaded.attacks));
  engine.RegisterScene(kLevelSceneIndex, "Game", [attacks, level](engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.orthographicSize = kPlayAreaHalfHeight;
    cam.backgroundColor = engine::Color::Hex(0x1b3340);
    AddPathTrack(scene);
    CreateMonoUtils(scene);
    StartChainLevel(scene, attacks, level);
  });
  engine.LoadSceneImmediately(kLevelSceneIndex);
  return true;
}

void FillLevelSummary(RunSummary& summary) {
  if (MainController* level = MainController::instance) {
    summary.holes = level->numBallFallHoles;
    // Before completion the result keeps the caller's value, "none" in a fresh summary.
    if (level->status == MainController::Status::Completed) summary.result = level->isWin ? "won" : "lost";
  }
  if (ScoreNumber::instance) summary.score = ScoreNumber::instance->Number();
}

bool LevelFinished() {
  return MainController::instance && MainController::instance->status == MainController::Status::Completed;
}

}  // namespace zindra
