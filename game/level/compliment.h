#pragma once

#include <optional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}

namespace zindra {

// The praise picture for long runs and series of explosions. One shows at a time: a
// request while the picture is still up is dropped.
class Compliment : public engine::Component {
 public:
  enum class Type { Threehit = 0, Fourhit = 1, GoodJob = 2, Great = 3, Welldone = 4, Excellent = 5, Awesome = 6 };
  static constexpr int kTypeCount = 7;

  // The display of the scene, set at its creation; the level controller falls back to it.
  static inline Compliment* instance = nullptr;

  // Optional picture and word; either shows the compliment.
  engine::Ref<engine::SpriteRenderer> sRenderer;
  engine::Ref<engine::TextRenderer> label;
  // Indexed by Type.
  std::vector<engine::Sprite> sprites;
  // How long a compliment stays up, its pop included.
  float showSeconds = 1.2f;

  bool IsIdle() const { return !showing_; }
  // Shown only when idle.
  void DoTask(Type type);
  // The last compliment shown, for whoever reads the display.
  std::optional<Type> lastShown;

  // The word the label shows: "Three hits!", "Good job!", ...
  static const char* Word(Type type);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool showing_ = false;
};

// What an explosion earns on top of its score: n balls in the run, c explosions in a row
// counting this one. The first matching row of the table wins.
struct ComplimentAward {
  std::optional<Compliment::Type> compliment;
  int bonusScore = 0;
  bool operator==(const ComplimentAward&) const = default;
};
ComplimentAward ComplimentFor(int explodedBalls, int explosionsInARow);

}  // namespace zindra
