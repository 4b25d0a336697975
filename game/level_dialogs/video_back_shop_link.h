#pragma once

#include <string>

namespace zindra {

class ShopDialog;
class VideoBack;

// The continue offer and the shop hand over to each other through the plain integer
// setting "buyrubi": a refusal for want of rubies stores 3 and opens the shop on its
// rubies tab; closing that shop with 3 stored brings back a fresh continue offer and
// stores 0.
namespace ShopLink {
inline constexpr const char* kNotEnoughRubies = "Not enough rubies, please buy more.";
inline constexpr int kFromContinueOffer = 3;
inline constexpr float kMessageSeconds = 1.5f;
// The toast topic of these answers.
inline constexpr const char* kAnswerTopic = "shop answer";

// The answer to the latest tap, in the scene's toast when it has one. It replaces any
// earlier answer still waiting or on show: a quick run of taps must not leave a stale
// "Successful" standing for a purchase refused after it.
void Say(const std::string& message);

int BuyRubi();
void SetBuyRubi(int value);

// A new, unshown shop on its rubies tab that knows the continue offer opened it; null
// when the scene makes no shop.
ShopDialog* NewShopForRubies();
// A new, unshown continue offer; null when this scene's dialog of that type is none
// (the first scene's quit promotion, say).
VideoBack* NewContinueOffer();
}  // namespace ShopLink

}  // namespace zindra
