#include "game/level/footer_booster.h"

#include "game/core/game_state.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/rain_bomb.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/progress/corvane_utils.h"
#include "game/shooter/ball_shooter.h"
#include "game/ui/tab_behaviour.h"

namespace zindra {

namespace {

bool LoadedIs(BallType kind) {
  const BallShooter* shooter = BallShooter::instance;
  return shooter && shooter->LoadedType() == kind;
}

}  // namespace

void FooterBooster::OnClick() {
  MyButton::OnClick();
  const MainController* level = MainController::instance;
  if (level && level->status == MainController::Status::Completed) return;
  if (Corvane::UtilsProgress::GetBoosterNumber(boosterID) < 1) {
    OpenShop();
    return;
  }
  if (!CanUse()) return;
  Corvane::UtilsProgress::ChangeBoosterNumber(boosterID, -1);
  if (MainController::instance) ++MainController::instance->numBoostersUsed;
  Use();
}

bool FooterBooster::CanUse() const {
  switch (boosterID) {
    // One rain at a time: a second tap while the bombs still fall is far more likely a
    // slip than a wish for ten bombs, and the rain is the dearest booster. Nor is one
    // spent on a board without the balls it needs to fall on.
    case RainBomb:
      return MonoUtils::instance && MonoUtils::instance->numDroppingBomb == 0 &&
             MonoUtils::instance->GetBallPositions().size() >= rain_bomb::kLeastTargets;
    case Bomb: return BallShooter::instance && !LoadedIs(BallType::Bomb);
    case MultiColor: return BallShooter::instance && !LoadedIs(BallType::MultiColor);
    case Color: return BallShooter::instance && !LoadedIs(BallType::Color);
    case Backward: return MainController::instance && GameState::IsNormal();
    default: return false;
  }
}

void FooterBooster::Use() {
  switch (boosterID) {
    case RainBomb: MonoUtils::instance->StartRainBomb(); break;
    case Bomb: BallShooter::instance->CreateBomb(); break;
    case MultiColor: BallShooter::instance->CreateMultiColors(); break;
    case Color: BallShooter::instance->CreateColor(); break;
    case Backward: MainController::instance->Backward(); break;
    default: break;
  }
}

void FooterBooster::OpenShop() {
  DialogController* dialogs = DialogController::instance;
  if (!dialogs) return;
  Dialog* shop = dialogs->GetDialog(DialogType::Shop);
  if (!shop) return;
  if (TabBehaviour* tabs = shop->GetComponent<TabBehaviour>()) tabs->SetCurrentTab(ShopDialog::kBoostersTab);
  dialogs->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
}

}  // namespace zindra
