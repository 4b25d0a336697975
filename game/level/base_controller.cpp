#include "game/level/base_controller.h"

#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/job_worker.h"
#include "game/scene_flow/scene_persistent.h"

namespace zindra {

// Tweens here are always in the plane, so there is no tweening mode to switch.
void BaseController::Awake() {
  if (!DonotDestroyOnLoad::instance && donotDestroyOnLoad) engine::Instantiate(donotDestroyOnLoad);
  CPlayerPrefs::useRijndael(true);
  numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start() {
  CPlayerPrefs::Save();
  if (JobWorker::instance && !JobWorker::instance->onEnterScene.empty())
    JobWorker::instance->onEnterScene.Invoke(sceneName);
  if (Music::instance) Music::instance->Play(music);
}

void BaseController::OnApplicationPause(bool /*paused*/) { CPlayerPrefs::Save(); }

}  // namespace zindra
