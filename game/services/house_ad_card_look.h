#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Texture;
class UiImage;
}  // namespace engine

namespace zindra {

class Promote;

// What a house-ad card is made of, above a full-screen blocker that takes every tap: the
// content (the game's own showcase, or a promotion's framed picture and message) with its
// call to action, a small "Ad" badge in the top-left corner, and in the top-right corner
// the close cross beside the countdown, which gives way to the finish button when it ends.
struct HouseAdCardLook {
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::UiImage> countdownFill;
  engine::Ref<engine::GameObject> countdownPill;
  // Under the countdown: what closing now means, then what was earned.
  engine::Ref<engine::Text> note;
  engine::Ref<engine::Button> close;
  // "Play" or "Install".
  engine::Ref<engine::Button> action;
  // "Collect", "Skip" or "Continue to game", once the countdown has ended.
  engine::Ref<engine::Button> finish;
  bool showsPromotion = false;
};

// What the card shows; a promotion needs its decoded picture, else the showcase stands in.
struct HouseAdCardContent {
  std::string finishLabel;
  const Promote* promotion = nullptr;
  std::shared_ptr<engine::Texture> promotionPicture;
};

// Builds the card's pieces under `root`, which carries the card's canvas.
HouseAdCardLook BuildHouseAdCardLook(engine::GameObject& root, const HouseAdCardContent& content);

// Places the content for the screen's shape: on a portrait screen the text and call to
// action sit in a panel at the bottom under the showcase, on a wide one in a column on the
// right beside it.
class HouseAdCardLayout : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> backdrop;
  engine::Ref<engine::RectTransform> stage;
  engine::Ref<engine::RectTransform> panel;

  void Start() override { Place(); }
  void Update() override { Place(); }

 private:
  void Place();
};

}  // namespace zindra

namespace zindra {

// Sizes a promotion's frame to show its whole picture as large as the stage allows.
class HouseAdPictureFit : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> frame, glow;
  engine::Vec2 pictureSize;

  void Start() override { Update(); }
  void Update() override;
};

}  // namespace zindra
