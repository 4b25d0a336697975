#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/templates.h"

namespace zindra {

// Counts the block characters the player has knocked down, round and round. The boss calls
// KillBlockChar on every hit of its block character; a scene without a counter leaves
// Instance null, so the caller checks it first.
class RocketManager : public engine::Component {
 public:
  static inline RocketManager* Instance = nullptr;

  int32_t counterBlockCharKill = 5;
  engine::Template Rocket;
  int32_t killBlockCharCounter = 0;

  // 0, 1, 2, 3, 4, 0, ... with the default 5.
  void KillBlockChar();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace zindra
