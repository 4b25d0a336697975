#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace zindra {

// The ruby balance over the board. Rubies a pick-up earns are credited the moment it is
// taken, but the counter holds them back until their flight lands on it, then counts up
// to the new balance with a little swell, so the reward is seen arriving.
class RubyCounter : public engine::Component {
 public:
  static inline RubyCounter* instance = nullptr;
  // Rubies a second the count climbs by, at the least; a larger gain climbs in kCountSeconds.
  static constexpr float kCountRate = 10.0f;
  static constexpr float kCountSeconds = 0.5f;

  engine::Ref<engine::Text> label;
  // Where flights of coins and gems land: the gem picture beside the number.
  engine::Ref<engine::RectTransform> icon;

  // `amount` of the balance is still in the air and lands in `seconds`.
  void Hold(int amount, float seconds);
  // The number on show.
  int Shown() const { return static_cast<int>(shown_); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct InFlight {
    int amount;
    float landsAt;
  };
  // The balance less what is still in the air.
  int Target() const;
  // Puts the scene's coin target (and the level's gem target) on the icon.
  void PlaceFlightTarget();

  std::vector<InFlight> inFlight_;
  float shown_ = 0;
  // The stored balance, read again only when it changes.
  int balance_ = 0;
  engine::Event<>::Token balanceToken_ = 0;
};

// A small ruby counter hanging under the right end of the level bar `bar`.
RubyCounter& AddRubyCounter(engine::Transform& bar);

}  // namespace zindra
