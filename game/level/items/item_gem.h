#pragma once

#include "engine/scene/component.h"

namespace engine {
class Collider;
}

namespace zindra {

// The star gem the level drops as the score bar passes a star. It pops onto the board and
// lives LIFE_TIME seconds; a flying shot passes through it and takes it on the way: the
// gem flies to the ruby balance and is worth a ruby.
class ItemGem : public engine::Component {
 public:
  static constexpr float LIFE_TIME = 20.0f;
  static constexpr int VALUE = 1;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
  bool vanishing_ = false;
  float bornTime_ = 0;
};

}  // namespace zindra
