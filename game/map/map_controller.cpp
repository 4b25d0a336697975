/*
 * Sets up the map screen and answers its buttons. Awake reads the unlocked level first, because
 * the scroll position, the buttons shown in Start, the review check and the feedback mail work
 * from that stored copy. The review runs as a routine that gives up control while it waits.
 * Dialogs are reached through DialogController, and the handlers that need it do nothing without
 * it.
 */
#include "game/map/map_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/url_escape.h"
#include "engine/platform/device_info.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/map/map_feedback.h"
#include "game/map/map_layout.h"
#include "game/progress/feedback_settings.h"
#include "game/progress/level_controller.h"
#include "game/screen/c_camera.h"
#include "game/ui/address_opener.h"
#include "game/ui/tab_behaviour.h"

namespace zindra {

void MapController::Awake() {
  instance = this;
  BaseController::Awake();
  unlockLevel = LevelController::GetUnlockLevel();
  ScrollToUnlockedLevel();
}

// Cleared only while it still points here, so the end of an old controller cannot wipe out a newer
// one's entry.
void MapController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MapController::ScrollToUnlockedLevel() {
  if (!content || !levelButtons || !UICamera::instance) return;
  const engine::Transform& parent = levelButtons->transform();
  if (parent.childCount() == 0) return;
  // An unlocked level past the last button lands on that button: with 5 buttons, level 6 gives
  // index 4. The empty parent has to be turned away first, as std::clamp needs a lower bound no
  // greater than the upper.
  const int index = std::clamp(unlockLevel, 1, parent.childCount()) - 1;
  engine::Transform* button = parent.GetChild(index);
  auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
  const float y = rect ? rect->LayoutPosition().y : button->localPosition().y;
  const float halfView = UICamera::instance->height * 100;
  content->anchoredPosition = {0, MapScrollPosition(halfView, content->rect().height, y)};
}

void MapController::Start() {
  BaseController::Start();
  if (More) More->SetActive(unlockLevel >= 10);
  if (AsksForReview(unlockLevel)) StartRoutine(RequestReview());
  if (Feedback) Feedback->SetActive(unlockLevel >= 7);
}

// The lambdas hold the shared pointers by value, so the operations stay alive while they are
// polled. A refused request ends the routine before a prompt is launched.
engine::Routine MapController::RequestReview() {
  _reviewManager = std::make_unique<ReviewManager>();
  auto request = _reviewManager->RequestReviewFlow();
  auto requested = [request] { return request->isDone; };
  co_await engine::WaitUntil(requested);
  if (request->error != ReviewManager::ReviewErrorCode::NoError) co_return;
  auto launch = _reviewManager->LaunchReviewFlow(request->result);
  auto finished = [launch] { return launch->isDone(); };
  co_await engine::WaitUntil(finished);
}

// Goes straight to the dialog, without the checks of RequestReviewFlow and without setting the
// prompt time.
void MapController::OpenRateMe() {
  if (DialogController::instance) DialogController::instance->ShowDialog(DialogType::Rate, DialogShow::REPLACE_CURRENT);
}

// From the map the shop opens on its boosters.
void MapController::OpenShop() {
  DialogController* dialogs = DialogController::instance;
  if (!dialogs) return;
  Dialog* dialog = dialogs->GetDialog(DialogType::Shop);
  if (!dialog) return;
  // The tab is chosen before the dialog is shown. A dialog that is not a ShopDialog, or has no
  // tabs, is shown as it is.
  if (auto* shop = dynamic_cast<ShopDialog*>(dialog); shop && shop->tabs())
    shop->tabs()->SetCurrentTab(ShopDialog::kBoostersTab);
  dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
}

void MapController::MoreGame() { OpenAddressForPlayer(FeedbackSettings::kMoreGamesAddress); }

std::string MapController::GetCurrentTimeZone() { return engine::CollectDeviceInfo().timeZone; }

std::string MapController::EscapeUrl(const std::string& text) { return engine::PercentEncode(text); }

void MapController::SendMail() {
  engine::DeviceInfo device = engine::CollectDeviceInfo();
  OpenAddressForPlayer(
      FeedbackMail::Address(FeedbackSettings::kFeedbackAddress, unlockLevel, device, FeedbackSettings::kGameVersion));
  // The level follows without a separator: level 12 is logged as `tap_Sendmail12`.
  engine::Log::Info("analytics: send_email email_button=tap_Sendmail" + std::to_string(unlockLevel));
}

}  // namespace zindra
