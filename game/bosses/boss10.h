#pragma once

#include "game/bosses/boss_mover.h"
#include "game/bosses/health_boss.h"
#include "game/bosses/travelling_boss.h"

namespace zindra {

// The clockwork owl: a travelling boss that fires thorn seeds (danBoss) from both wings in
// turn. A shot that touches it costs it a hit and is used up.
class Boss10 : public TravellingBoss {
 public:
  // The newest owl while it exists.
  static inline Boss10* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  engine::Template ShotTemplate(const MonoUtils& holder) const override;
  const char* FireAnimation(bool) const override { return "ban"; }
};

class MovingBoss10 : public BossMover {
 protected:
  TravellingBoss* Driven() const override { return Boss10::instance; }
};

using HealthBoss10 = HealthBoss<Boss10>;

}  // namespace zindra
