/*
 * Sends a scene change to the screen fader or straight to the engine; the fader comes back through
 * DoLoadScene once its fade-out ends.
 */
#include "game/scene_flow/scene_loading.h"

#include "engine/engine.h"
#include "game/scene_flow/scene_screen_fader.h"

namespace zindra {

void SceneLoading::LoadScene(int sceneIndex, bool useScreenFader) {
  // Without a fader the change still happens, just unfaded.
  if (useScreenFader && ScreenFader::instance)
    ScreenFader::instance->GotoScene(sceneIndex);
  else
    DoLoadScene(sceneIndex);
}

bool SceneLoading::DoLoadScene(int sceneIndex) { return engine::Engine::Get().LoadScene(sceneIndex); }

void SceneLoading::ReloadScene(bool useScreenFader) {
  LoadScene(engine::Engine::Get().activeSceneIndex(), useScreenFader);
}

}  // namespace zindra
