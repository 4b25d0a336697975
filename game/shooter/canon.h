#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace zindra {

// Holds the cannon object that touch spots move.
class Canon : public engine::Component {
 public:
  static inline Canon* instance = nullptr;

  engine::Ref<engine::GameObject> canon;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace zindra
