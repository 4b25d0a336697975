/*
 * Makes the templates and scenes known to the engine in one call. The templates go first, since
 * scene code such as the map builder refers to them by name; each scene is then registered as a
 * callback that fills the scene it is handed.
 */
#include "game/scenes/game_scenes.h"

#include "engine/engine.h"
#include "game/art/game_templates.h"
#include "game/core/level_loader.h"
#include "game/dialogs/dialog_templates.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/scene_ids.h"
#include "game/scenes/scene_templates.h"
#include "game/scenes/start_scene.h"

namespace zindra {

void RegisterGameScenes(engine::Engine& engine, const SceneOptions& options) {
  RegisterGameTemplates();
  DialogTemplates::Register();
  LevelDialogTemplates::Register();
  RegisterSceneTemplates();
  // Settled once and captured by value below, so the map and the game read the same directory and
  // the callbacks do not depend on `options` staying alive.
  const std::filesystem::path levels = options.levelsDir.empty() ? DefaultLevelsDir() : options.levelsDir;
  const std::string remoteRoot = options.remoteRoot;
  engine.RegisterScene(SceneIds::kStart, SceneIds::kStartName,
                       [remoteRoot](engine::Scene& scene) { BuildStartScene(scene, remoteRoot); });
  engine.RegisterScene(SceneIds::kMap, SceneIds::kMapName, [levels](engine::Scene& scene) { BuildMapScene(scene, levels); });
  engine.RegisterScene(SceneIds::kGame, SceneIds::kGameName,
                       [levels](engine::Scene& scene) { BuildGameScene(scene, levels); });
}

}  // namespace zindra
