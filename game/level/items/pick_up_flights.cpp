/*
 * Sends small groups of pictures along waypoints towards a balance and tells how long the way
 * takes. FlyCoins finds its target through MonoUtils, while FlyGems is given one; both hand over
 * to Fly, which sets up the spawner on the level controller and starts it.
 */
#include "game/level/items/pick_up_flights.h"

#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/art/template_names.h"
#include "game/level/items/spawn_and_move_objects.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"

namespace zindra::PickUpFlights {

namespace {

constexpr int kCoins = 3;
constexpr int kGems = 4;
constexpr float kGap = 0.08f;  // seconds between two pictures

void Fly(const char* picture, int count, std::vector<engine::Vec3> waypoints) {
  MainController* level = MainController::instance;
  if (!level) return;
  auto* flight = level->GetComponent<SpawnAndMoveObjects>();
  // One spawner is reused by coins and gems, so its settings are all written again before each
  // Spawn.
  if (!flight) flight = &level->gameObject().AddComponent<SpawnAndMoveObjects>();
  flight->picture = {picture};
  flight->quality = count;
  flight->gapTime = kGap;
  flight->tweenArgs = {.speed = kSpeed, .easeType = engine::EaseType::easeInOutSine};
  flight->waypoints = std::move(waypoints);
  flight->Spawn();
}

}  // namespace

// Straight-line distance over speed: 3.5 units at 7 per second take 0.5 seconds.
float ArrivalSeconds(engine::Vec3 from, engine::Vec3 to) { return engine::Vec3::Distance(from, to) / kSpeed; }

float FlyCoins(engine::Vec3 from) {
  const MonoUtils* holder = MonoUtils::instance;
  // The controller is tested here as well as in Fly, so that no travel time is reported for a
  // flight that never starts.
  if (!holder || !holder->coinMoveTarget || !MainController::instance) return 0;
  const engine::Vec3 to = holder->coinMoveTarget->transform().position();
  Fly(names::kCoin, kCoins, CoinFlightWaypoints(from, to));
  return ArrivalSeconds(from, to);
}

void FlyGems(engine::Vec3 from, engine::Vec3 to) { Fly(names::kGemFlight, kGems, GemFlightWaypoints(from, to)); }

}  // namespace zindra::PickUpFlights
