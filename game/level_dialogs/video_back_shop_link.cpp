/*
 * Links the shop and the continue offer: it shows the short answers, keeps the stored value that
 * says where the shop was opened from, and makes either dialog ready for the caller to show.
 * Making a dialog does not show it or change the stored value; the callers do both.
 */
#include "game/level_dialogs/video_back_shop_link.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/storage/settings_store.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/toast.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/level_dialogs/video_back.h"
#include "game/progress/pref_keys.h"
#include "game/ui/tab_behaviour.h"

namespace zindra::ShopLink {

namespace {
// The scene's dialog of the type as the kind asked for; a dialog of another kind is
// thrown away unshown.
template <class T>
T* New(DialogType type) {
  if (!DialogController::instance) return nullptr;
  Dialog* dialog = DialogController::instance->GetDialog(type);
  if (!dialog) return nullptr;
  if (auto* typed = dynamic_cast<T*>(dialog)) return typed;
  // The controller has already created the object, so a wrong kind must be destroyed or it would
  // linger in the scene.
  engine::Destroy(dialog->gameObject());
  return nullptr;
}
}  // namespace

void Say(const std::string& message) {
  if (Toast::instance) Toast::instance->ShowLatest(kAnswerTopic, message, kMessageSeconds);
}

int BuyRubi() { return engine::SettingsStore::Current().GetInt(PrefKeys::BUY_RUBI, 0); }

void SetBuyRubi(int value) { engine::SettingsStore::Current().SetInt(PrefKeys::BUY_RUBI, value); }

ShopDialog* NewShopForRubies() {
  ShopDialog* shop = New<ShopDialog>(DialogType::Shop);
  if (!shop) return nullptr;
  // DongShop needs this mark besides the stored value before it goes back to an offer.
  shop->returnToContinueOffer = true;
  if (TabBehaviour* tabs = shop->tabs()) tabs->SetCurrentTab(ShopDialog::kRubiesTab);
  return shop;
}

VideoBack* NewContinueOffer() { return New<VideoBack>(DialogType::PromoteQuit); }

}  // namespace zindra::ShopLink
