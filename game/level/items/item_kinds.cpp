#include "game/level/items/item_kinds.h"

#include "engine/scene/transform.h"
#include "game/core/game_state.h"
#include "game/level/items/pick_up_flights.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/ruby_counter.h"
#include "game/progress/currency_controller.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {

namespace {

using Flight = BallShooter::Flight;

// The shooter ends the shot's flight once the new ball is in; without one, nothing will.
void Load(void (BallShooter::*load)(Flight)) {
  if (BallShooter* shooter = BallShooter::instance)
    (shooter->*load)(Flight::ConsumedShot);
  else
    GameState::EndFlying();
}

}  // namespace

void ItemBomb::DoTask() { Load(&BallShooter::CreateBomb); }

void ItemMultiColor::DoTask() { Load(&BallShooter::CreateMultiColors); }

void ItemColor::DoTask() { Load(&BallShooter::CreateColor); }

void ItemBackward::DoTask() {
  if (MainController::instance) MainController::instance->Backward();
  GameState::EndFlying();
}

void ItemPause::DoTask() {
  if (MainController::instance) MainController::instance->PauseByItem();
  GameState::EndFlying();
}

// The shot's flight ends first: every bomb of the rain waits for a quiet board.
void ItemRainBomb::DoTask() {
  GameState::EndFlying();
  if (MonoUtils::instance) MonoUtils::instance->StartRainBomb();
}

void ItemCoin::DoTask() {
  const float landsIn = PickUpFlights::FlyCoins(transform().position());
  if (RubyCounter::instance) RubyCounter::instance->Hold(COIN_VALUE, landsIn);
  CurrencyController::CreditBalance(COIN_VALUE);
  GameState::EndFlying();
}

}  // namespace zindra
