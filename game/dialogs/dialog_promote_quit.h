#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "game/dialogs/dialog_yes_no.h"
#include "game/progress/promote.h"

namespace engine {
class RectTransform;
class Text;
class Texture;
class UiImage;
}  // namespace engine

namespace zindra {

// The start scene's quit question when another app is promoted: the app's picture, its
// line and an install button above the quit and stay answers. Yes ends the application,
// no only closes.
class PromoteQuitDialog : public YesNoDialog {
 public:
  // One canvas pixel is a hundredth of a world unit.
  static constexpr float kPixelsPerUnit = 100;
  // Where the install button goes when there is no line to show: the line's place,
  // this much higher (world units).
  static constexpr float kInstallLift = 0.1f;
  // Room left around the line on its panel, in canvas pixels.
  static constexpr float kMessagePadding = 30;

  engine::Ref<engine::UiImage> feature;
  engine::Ref<engine::Text> promoteMessage;
  // Its parent holds the picture, the line and the button; when the button climbs into a
  // hidden line's place the whole block moves down by half the climb, so the room the
  // line leaves is shared above and below it rather than left as one band.
  engine::Ref<engine::RectTransform> installBtn;
  std::optional<Promote> promote;
  // The most room the picture may take; it is fitted into it keeping its shape, and the
  // frame around it (the picture's parent) follows its size.
  engine::Vec2 featureRoom{520, 260};
  // How far the frame reaches beyond the picture on every side.
  float featureBorder = 12;
  // The widest the line's panel may grow, so a long line wraps inside the window.
  float maxMessageWidth = 560;

  void Start() override;
  // Opens the promoted app's store page, remembers the tap, and closes.
  void OnInstallClick();

 private:
  void ShowMessage(const std::string& text);
  void HideMessage();
  void ShowPicture(const std::shared_ptr<engine::Texture>& texture);
};

}  // namespace zindra
