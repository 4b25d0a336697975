#pragma once

#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/level/base_controller.h"
#include "game/map/map_review.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace zindra {

// The level map's scene controller: scrolls the map to the unlocked level, shows the
// "more games" button from level 10 and the feedback button from level 7, asks for a
// review at level 2 and every fifth level, and opens the shop, the rate prompt, other
// games and the feedback mail.
class MapController : public BaseController {
 public:
  static inline MapController* instance = nullptr;

  // The parent of the level buttons: child i is the button of level i + 1.
  engine::Ref<engine::GameObject> levelButtons;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::GameObject> More;
  int unlockLevel = 1;
  engine::Ref<engine::GameObject> Feedback;
  std::unique_ptr<ReviewManager> _reviewManager;

  void OpenRateMe();
  void OpenShop();
  void MoreGame();
  void SendMail();
  static std::string GetCurrentTimeZone();
  static std::string EscapeUrl(const std::string& text);

  // Whether the first frame asks for a review at this unlocked level.
  static bool AsksForReview(int unlockLevel) { return unlockLevel == 2 || unlockLevel % 5 == 0; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ScrollToUnlockedLevel();
  engine::Routine RequestReview();
};

}  // namespace zindra
