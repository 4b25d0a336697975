#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/templates.h"
#include "game/audio/music.h"

namespace zindra {

// The common base of the scene controllers (map, game, home). At creation it makes the
// services object that survives scene changes when none exists yet, turns on the sealing
// of stored values and counts this entry into the scene; on its first frame it saves the
// settings, announces the scene and plays the scene's music; whenever the system pauses
// or resumes the application it saves the settings again.
class BaseController : public engine::Component {
 public:
  // The persistent services object to copy when there is none.
  engine::Template donotDestroyOnLoad;
  std::string sceneName;
  Music::Type music = Music::Type::None;
  // Entries into this scene so far, this one included.
  int numofEnterScene = 0;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
};

// The controller of the home screen, which needs nothing beyond the base.
class HomeController : public BaseController {};

}  // namespace zindra
