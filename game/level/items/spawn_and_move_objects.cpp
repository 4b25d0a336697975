/*
 * Sends a row of picture copies along a curve, one coroutine per Spawn call. Each turn of its loop
 * reads the waypoints, places a copy at the first and gives the rest to a path tween, whose end
 * calls the copy's Coin. The two builders at the end make three-point curves that share the bend
 * from FlightBend.
 */
#include "game/level/items/spawn_and_move_objects.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/level/items/coin.h"
#include "game/progress/c_utils.h"

namespace zindra {

void SpawnAndMoveObjects::Spawn() { StartRoutine(SpawnRoutine()); }

std::vector<engine::Vec3> SpawnAndMoveObjects::CurrentWaypoints() const {
  if (!waypoints.empty()) return waypoints;
  std::vector<engine::Vec3> points;
  for (const engine::Ref<engine::GameObject>& stop : path)
    if (stop) points.push_back(stop->transform().position());
  return points;
}

engine::Routine SpawnAndMoveObjects::SpawnRoutine() {
  for (int i = 0; i < quality; ++i) {
    const std::vector<engine::Vec3> points = CurrentWaypoints();
    // A copy needs a start and somewhere to go; with fewer points the whole flight ends, not just
    // this copy.
    if (points.size() < 2) co_return;
    if (engine::GameObject* copy = engine::Instantiate(picture, points.front())) {
      engine::TweenArgs args = tweenArgs;
      engine::Ref<engine::GameObject> moving = copy;
      // The callback holds a Ref and tests it, since the copy may be gone when the tween ends.
      args.onComplete = [moving] {
        if (moving)
          if (Coin* coin = moving->GetComponent<Coin>()) coin->OnMoveComplete();
      };
      engine::Tween::MoveAlongPath(*copy, {points.begin() + 1, points.end()}, args);
    }
    co_await engine::WaitForSeconds(gapTime);
  }
}

engine::Vec3 FlightBend(engine::Vec3 begin, engine::Vec3 end) {
  const engine::Vec3 left = CUtils::GetMiddlePoint(begin, end, 0.5f);
  const engine::Vec3 right = CUtils::GetMiddlePoint(begin, end, -0.5f);
  // On a tie the strict comparison takes `right`.
  const engine::Vec3 nearer = left.xy().SqrMagnitude() < right.xy().SqrMagnitude() ? left : right;
  return nearer - engine::Vec3{0, 0, 1};
}

std::vector<engine::Vec3> CoinFlightWaypoints(engine::Vec3 begin, engine::Vec3 end) {
  const engine::Vec3 forward{0, 0, 1};
  return {begin - forward, FlightBend(begin, end), end - forward};
}

std::vector<engine::Vec3> GemFlightWaypoints(engine::Vec3 begin, engine::Vec3 end) {
  return {begin, FlightBend(begin, end), end};
}

}  // namespace zindra
