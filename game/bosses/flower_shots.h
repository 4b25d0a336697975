#pragma once

#include "engine/scene/component.h"

// The two flower shots a flower booster fires. Once a shot has come to rest it is armed
// (nobom): a ball touching it gives the shooter a bomb, and a flying ball that touches any
// shot while one of them is armed is lost. Each keeps the most recently made shot of its
// kind in `instance`.

namespace zindra {

// The shot that falls to a stop line.
class Flowerboster : public engine::Component {
 public:
  static inline Flowerboster* instance = nullptr;
  bool nobom = false;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// The shot that homes on a target point.
class Flowerdan : public engine::Component {
 public:
  static inline Flowerdan* instance = nullptr;
  float speed = 0;
  bool nobom = false;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace zindra
