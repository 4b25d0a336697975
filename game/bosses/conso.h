#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace zindra {

// A shell with a pearl. Shown, the pearl starts at nothing and swells to its size. With
// both `closedSeconds` and `openSeconds` above 0 the shell keeps its own rhythm: shut for
// closedSeconds, then open with its pearl for openSeconds.
class Conso : public engine::Component {
 public:
  static constexpr float kPearlGrowSeconds = 0.45f;

  engine::Ref<engine::SkeletonAnimation> Ani;
  engine::Ref<engine::GameObject> Peral;
  float closedSeconds = 0;
  float openSeconds = 0;

  void Play(const std::string& name, bool isLoop);
  void ShowPearl();
  void HidePearl();

  void Start() override;
  void Update() override;

 private:
  engine::Routine Rhythm();
};

}  // namespace zindra
