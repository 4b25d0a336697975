#pragma once

#include <array>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/dialogs/dialog.h"
#include "game/level_dialogs/pause_dialog_play.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace zindra {

class TabBehaviour;

// Sells boosters for rubies. Its TabBehaviour (on the same object) holds the boosters
// on tab 0 and the ways to more rubies on tab 1, the rewarded-video offers among them.
class ShopDialog : public PlayPausingDialog<Dialog> {
 public:
  static constexpr int BOOSTER_PRICE = 10;
  static constexpr int kBoosterCount = 5;
  static constexpr int kBoostersTab = 0;
  static constexpr int kRubiesTab = 1;
  // Video offers show from this unlocked level on.
  static constexpr int kFirstAdsLevel = 5;
  static constexpr const char* kBought = "Successful";
  // Horizontal squeeze of the window on screens close to 4:3 or 1.43:1 in width over
  // height, where the window would otherwise look too broad.
  static constexpr float kNarrowScreenSqueeze = 0.8f;

  // Boosters per purchase by booster id: 0 rain of bombs, 1 bomb, 2 multicolour,
  // 3 colour, 4 backward.
  std::array<int, kBoosterCount> BOOSTER_NUMBERS{1, 3, 4, 5, 5};
  // The two rewarded-video offers; their buttons are RewardedButtons.
  engine::Ref<engine::GameObject> ads1;
  engine::Ref<engine::GameObject> ads2;
  // Says when the video offers open; shown while they are hidden.
  engine::Ref<engine::GameObject> adsLockedNote;
  // The owned count shown beside each booster.
  std::array<engine::Ref<engine::Text>, kBoosterCount> ownedTexts;
  // The unlocked level, read on the first frame.
  int levelads = 0;
  // Set when the continue offer opened this shop for want of rubies: closing it goes
  // back to a fresh continue offer.
  bool returnToContinueOffer = false;

  void OnBuyBoosterClick(int boosterID);
  void VideoCoin();
  // The close button: back to the continue offer when that opened the shop, else closes.
  void DongShop();
  TabBehaviour* tabs() const;

  // Whether the screen shape gets the squeezed window: width over height rounded to two
  // decimals (ties to even) is 1.43, 1.44, 1.33 or 1.34.
  static bool IsNarrowScreen(int width, int height);

  void OnBackKey() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowOwned(int boosterID);

  engine::Event<int>::Token boosterToken_ = 0;
};

}  // namespace zindra
