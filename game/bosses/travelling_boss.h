#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "game/bosses/heart_health.h"

namespace engine {
class Collider;
class SkeletonAnimation;
}  // namespace engine

namespace zindra {

class MonoUtils;

// A boss with hearts that travels on a mover (Boss1plus, Boss10): it fires a pair of
// alternating shots at the shooter whenever its mover stops, and its last hit wins the
// level at once, the boss going 0.3 s later. It starts no timer of its own.
class TravellingBoss : public engine::Component {
 public:
  // From a shot's arrival to the removal of the latest shot from each fire point.
  static constexpr float kShotCleanup = 0.5f;
  // From the last hit to the boss's removal.
  static constexpr float kRemoveDelay = 0.3f;
  // The second shot of a pair lands below the shooter, a little toward the viewer.
  static constexpr engine::Vec3 kLowShot{0, -2, -0.4f};
  // Shots curve: the middle of their path lies this far to the left of the straight way.
  static constexpr float kShotCurve = 0.5f;

  engine::Ref<engine::GameObject> fireTr1, fireTr2;
  // The row of heart cells the hearts' bars live in; hidden once they are counted.
  engine::Ref<engine::GameObject> HUD;
  // The protective ring picture, shown exactly when isBaove.
  engine::Ref<engine::GameObject> VongBaove;
  engine::Ref<engine::Collider> collider;
  float fireSpeed = 4;
  bool isDead = false;
  bool isBaove = false;
  // heartStrength hits per heart of HUD.
  HeartHealth hearts;
  engine::Ref<engine::GameObject> cannonTr;
  // The latest shot from each fire point.
  engine::Ref<engine::GameObject> fire1, fire2;
  // The next shot leaves from fireTr1.
  bool Canfire = true;

  int32_t GetHealth() const { return hearts.heartRemain; }
  // Where a ball hurts it.
  virtual engine::Collider* HitArea() const { return collider.get(); }
  // One shot at the shooter, from fireTr1 and fireTr2 in turn; none once beaten.
  void Fire();
  // One hit; the last one wins the level. Hits on a beaten boss change nothing.
  void MMMOnHit();
  // A shot arrived: the latest shot from each fire point goes kShotCleanup later.
  void OnMoveComplete();
  // Plays `nameAnimation` on track 0 of `obj` (looping when `loop`) with "idle" queued
  // after it, unless it is playing already.
  static void AnimationHit(engine::SkeletonAnimation& obj, const std::string& nameAnimation, bool loop);

  void Start() override;

 protected:
  virtual engine::Template ShotTemplate(const MonoUtils& holder) const = 0;
  // The fire animation for a shot from fireTr1 (`first`) or fireTr2.
  virtual const char* FireAnimation(bool first) const = 0;

 private:
  void Die();

  engine::Ref<engine::SkeletonAnimation> skeleton_;
};

}  // namespace zindra
