#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/audio/sound.h"

namespace engine {
class Collider;
}

namespace zindra {

class Sphere;

// A pick-up dropped by a large explosion. It pops onto the board, lives LIFE_TIME seconds
// (blinking through the last ones) and shrinks away. A flying shot that touches it is
// consumed by it: the shot is removed at once, the item swells and is gone 0.1 seconds
// later, and its kind's task runs. The task owns the end of the shot's flight, so the
// cannon stays quiet until the effect is in place.
class Item : public engine::Component {
 public:
  static constexpr float LIFE_TIME = 10.0f;
  static constexpr float TAKEN_TIME = 0.1f;

  // The shot that took the item.
  engine::Ref<Sphere> flyingSphere;

  // Takes `ball` when it is a flying shot and the item is still there; the ball's side of
  // the contact hands itself over here too, whichever of the two hears of it first.
  void Collect(Sphere& ball);
  bool collected() const { return collected_; }
  // Shrinks away and is gone; nothing can take it any more.
  void MyDestroy();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // The kind's effect, after the common part; it ends the shot's flight.
  virtual void DoTask() = 0;
  virtual Sound::Others PickUpSound() const { return Sound::Others::Text1; }

 private:
  bool collected_ = false;
  bool vanishing_ = false;
  float bornTime_ = 0;
};

}  // namespace zindra
