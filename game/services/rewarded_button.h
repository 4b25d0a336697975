#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/services/ads_controller.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace zindra {

// A button that plays a rewarded video. While no video is ready it is greyed out and its
// label and note say so; a press with none ready only clicks.
class RewardedButton : public engine::Component {
 public:
  // The last one created.
  static inline RewardedButton* instance = nullptr;

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> label;
  // Optional: a line near the button saying what the video brings or why there is none.
  engine::Ref<engine::Text> note;
  std::string readyText = "Watch";
  std::string readyNote;
  std::string unavailableText = "No video";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnClick(RewardContext context = {});

 private:
  void ShowAvailability();
};

}  // namespace zindra
