#pragma once

#include <string>

namespace zindra {

// Whether a rewarded video can be played now. The dialogs ask before they offer one,
// and when none can be played they tell the player why and grant nothing.
class RewardedVideo {
 public:
  RewardedVideo() = delete;

  struct Availability {
    bool available = false;
    // Said to the player when no video can be played.
    std::string reason;
  };

  // The game carries no advertising service yet, so no video is ever ready.
  static Availability Query();
};

}  // namespace zindra
