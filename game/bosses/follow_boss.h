#pragma once

#include "engine/scene/component.h"

namespace zindra {

// The cage a rocket leaves around the boss: it sits on the level's boss target every frame
// and removes itself after the time Init gives. A boss that is gone leaves it where it last
// stood until then.
class FollowBoss : public engine::Component {
 public:
  void Init(float time);

  void Update() override;
};

}  // namespace zindra
