#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace zindra {

// The on-screen balance: writes it into the text on its own object (a UI label or a world
// text) on the first frame and after every change.
class CurrencyBallance : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateBalance();

  engine::Event<>::Token subscription_ = 0;
};

}  // namespace zindra
