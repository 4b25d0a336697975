#pragma once

#include "game/level/items/item.h"

// The item kinds. Each ends the consumed shot's flight itself: the shooter's loads once the
// new ball is in place, the others at once.

namespace zindra {

// The loaded ball becomes a bomb.
class ItemBomb : public Item {
 protected:
  void DoTask() override;
};

// Both shooter balls become rainbow balls.
class ItemMultiColor : public Item {
 protected:
  void DoTask() override;
};

// The loaded ball becomes a colour-changing shot.
class ItemColor : public Item {
 protected:
  void DoTask() override;
};

// Every chain rolls back for a moment.
class ItemBackward : public Item {
 protected:
  void DoTask() override;
};

// Every chain stands still for a while.
class ItemPause : public Item {
 protected:
  void DoTask() override;
};

// Bombs rain on the chains.
class ItemRainBomb : public Item {
 protected:
  void DoTask() override;
};

// A coin flies to the ruby balance and adds to it. A coin that flew to the balance and
// left it unchanged would read as a fault to the player, so it is worth COIN_VALUE rubies,
// credited (and saved) when it is taken; the balance counts up when the coin lands.
class ItemCoin : public Item {
 public:
  static constexpr int COIN_VALUE = 1;

 protected:
  void DoTask() override;
  Sound::Others PickUpSound() const override { return Sound::Others::Gem; }
};

}  // namespace zindra
