#pragma once

#include "engine/scene/ref.h"
#include "game/ui/my_button.h"

namespace zindra {

class BoosterNumber;

// One booster button of the game screen. A click uses one of the booster, or opens the
// shop's boosters when none is left. A booster that cannot act right now (the loaded
// ball already is that kind, the board is busy, a rain is still falling or has nothing to
// fall on) does nothing and costs nothing.
class FooterBooster : public MyButton {
 public:
  enum Booster : int { RainBomb = 0, Bomb = 1, MultiColor = 2, Color = 3, Backward = 4 };

  int boosterID = RainBomb;
  // The count shown beside the button.
  engine::Ref<BoosterNumber> boosterNumber;

  void OnClick() override;

 private:
  // Whether the booster can act now; then it runs, after one is taken from the count.
  bool CanUse() const;
  void Use();
  static void OpenShop();
};

}  // namespace zindra
