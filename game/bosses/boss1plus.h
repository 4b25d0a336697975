#pragma once

#include "engine/scene/component.h"
#include "game/bosses/boss_mover.h"
#include "game/bosses/health_boss.h"
#include "game/bosses/travelling_boss.h"

namespace zindra {

// The tiki: a travelling boss that throws fire (DanLua) from its right hand and its left
// hand in turn. It is hurt through its Boss1Plus_hit zone, by any ball that touches it.
class Boss1plus : public TravellingBoss {
 public:
  // The newest tiki while it exists.
  static inline Boss1plus* instance = nullptr;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Its Boss1Plus_hit zone.
  engine::Collider* HitArea() const override { return zone_.get(); }

 protected:
  engine::Template ShotTemplate(const MonoUtils& holder) const override;
  const char* FireAnimation(bool first) const override { return first ? "bantayphai" : "bantaytrai"; }

 private:
  engine::Ref<engine::Collider> zone_;
};

// The tiki's weak spot, a part of its template. Any ball ("Sphere") that touches it costs
// the tiki a hit, rolling chain balls as well as shots; it neither stops nor uses up the
// ball, whose own contacts decide what becomes of it.
class Boss1Plus_hit : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

class MovingBossTiki : public BossMover {
 protected:
  TravellingBoss* Driven() const override { return Boss1plus::instance; }
};

using HealthBosstiki = HealthBoss<Boss1plus>;

}  // namespace zindra
