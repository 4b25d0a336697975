#pragma once

#include "engine/scene/component.h"

namespace zindra {

// The score of the level.
class ScoreNumber : public engine::Component {
 public:
  static inline ScoreNumber* instance = nullptr;

  int Number() const { return _number; }
  void AddScore(int value);

  void Awake() override;
  void OnDestroy() override;

 private:
  int _number = 0;
};

}  // namespace zindra
