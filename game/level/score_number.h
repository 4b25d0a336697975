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
  // Adds to the number and the bar; nothing once closed.
  void AddScore(int value);
  // The level's result is out: the number is final.
  void Close() { closed_ = true; }

  void Awake() override;
  void OnDestroy() override;

 private:
  int _number = 0;
  bool closed_ = false;
};

}  // namespace zindra
