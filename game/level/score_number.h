#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}

namespace zindra {

class CProgress;

// The score of the level, shown as a number, and feeding the score bar.
class ScoreNumber : public engine::Component {
 public:
  static inline ScoreNumber* instance = nullptr;

  // Optional: the bar the score fills, and the text that shows it.
  engine::Ref<CProgress> progress;
  engine::Ref<engine::Text> text;

  int Number() const { return _number; }
  void AddScore(int value);

  void Awake() override;
  void OnDestroy() override;

 private:
  int _number = 0;
};

}  // namespace zindra
