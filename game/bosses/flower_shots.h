#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// The two flower shots a flower booster fires. Once a shot has come to rest it is armed
// (nobom): a ball touching it gives the shooter a bomb and uses the shot up, and a flying
// ball that touches it is lost. An unarmed shot lets balls through. A shot nobody takes
// withers after `lifetime` seconds, so shots that never come to rest, or that lie where no
// ball passes, do not pile up. Each kind keeps its newest shot in `instance`.

namespace zindra {

class HoaBooter;

class FlowerShot : public engine::Component {
 public:
  static constexpr float kDefaultLifetime = 12;
  // The last part of its life, in which it shrinks away.
  static constexpr float kWitherSeconds = 0.6f;

  bool nobom = false;
  float lifetime = kDefaultLifetime;
  // The flower that fired it; without one, the newest flower.
  engine::Ref<HoaBooter> booter;
  // Shown while armed (a glow), when the template has one.
  engine::Ref<engine::GameObject> armedLook;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  HoaBooter* Flower() const;
  void SetArmed(bool armed);
  // Ages the shot; false once it has withered (it is being destroyed).
  bool Age();

 private:
  float age_ = 0;
  // Taken by a ball: it gives no second bomb and goes.
  bool used_ = false;
  engine::Vec3 baseScale_{1, 1, 1};
  bool scaleTaken_ = false;
};

// The shot that falls to the flower's stop line (dixuong), flying with the flower's
// velocity until its stop probe is on or below the line.
class Flowerboster : public FlowerShot {
 public:
  static inline Flowerboster* instance = nullptr;
  // The point that must reach the stop line (the shot's foot); the shot itself without one.
  engine::Ref<engine::GameObject> vitridung;

  void Awake() override { instance = this; }
  void Update() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// The shot that homes on the flower's target point.
class Flowerdan : public FlowerShot {
 public:
  static inline Flowerdan* instance = nullptr;
  float speed = 2;

  void Awake() override { instance = this; }
  void Update() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// Whether `object` is a flower shot that is armed now.
bool IsArmedFlowerShot(const engine::GameObject& object);

}  // namespace zindra
