/*
 * Turns the state of the running level into one line of JSON per frame. TraceFrameJson reads the
 * global play state first, then searches the scene for chains, flying balls, pick-ups and bosses,
 * and uses the small helpers above it to turn each ball or pick-up into an object. It changes
 * nothing in the game, so it can be called at any point of a frame, and what it reports is the
 * state at that moment. TraceWriter adds the line break and the flush.
 */
#include "game/core/trace_writer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/bosses/boss_a1.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/items/item.h"
#include "game/level/items/item_gem.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"

namespace zindra {

namespace {

using nlohmann::json;

// Four decimals keep the lines short and the same on every machine.
double Round(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

const char* StatusName(BallStatus status) {
  switch (status) {
    case BallStatus::Preparing: return "Preparing";
    case BallStatus::Joining: return "Joining";
    case BallStatus::Moving: return "Moving";
    case BallStatus::Flying: return "Flying";
    case BallStatus::Exploding: return "Exploding";
    case BallStatus::Destroyed: return "Destroyed";
  }
  // Reached only by a value outside the enum; with no default case, the compiler can warn when a
  // new status is not named here.
  return "?";
}

const char* StateName(GameState::State state) {
  switch (state) {
    case GameState::State::Normal: return "Normal";
    case GameState::State::Flying: return "Flying";
    case GameState::State::Joining: return "Joining";
    case GameState::State::Reversing: return "Reversing";
    case GameState::State::Backwarding: return "Backwarding";
  }
  return "?";
}

json Ball(const Sphere& ball) {
  const engine::Vec3 p = ball.transform().position();
  json out = {{"type", std::string(BallTypeName(ball.type))},
              {"status", StatusName(ball.status)},
              {"x", Round(p.x)},
              {"y", Round(p.y)},
              {"pathIndex", ball.pathIndex},
              {"speed", Round(ball.speed)},
              {"direction", ball.direction},
              {"head", ball.IsHeader()}};
  // The fields from here on are written only when they apply, so a reader must take a missing
  // "ice" or "protect" as zero layers.
  if (ball.type == BallType::Hidden) out["hiddenType"] = std::string(BallTypeName(ball.hiddenType));
  if (ball.iceLayer > 0) out["ice"] = ball.iceLayer;
  if (ball.protectLayer > 0) out["protect"] = ball.protectLayer;
  return out;
}

// An item or star gem on the board, by its template's name.
json PickUp(const engine::Component& pickUp, bool taken) {
  const engine::Vec3 p = pickUp.transform().position();
  return {{"kind", pickUp.gameObject().name()}, {"x", Round(p.x)}, {"y", Round(p.y)}, {"taken", taken}};
}

}  // namespace

std::string TraceFrameJson(int frame) {
  json line = {{"frame", frame}, {"time", Round(engine::Time::time)}};
  json states = json::array();
  for (GameState::State s : GameState::states) states.push_back(StateName(s));
  line["state"] = states;
  line["pauseByItem"] = GameState::pauseByItem;
  line["pauseGame"] = GameState::pauseGame;
  // Without a level controller or a score display the key is left out rather than written as zero.
  if (const MainController* level = MainController::instance) line["holes"] = level->numBallFallHoles;
  if (const ScoreNumber* score = ScoreNumber::instance) line["score"] = score->Number();

  // These stay empty when there is no engine, and the line then still carries empty "paths",
  // "flying" and "items" arrays.
  std::vector<SphereController*> chains;
  std::vector<Sphere*> flying;
  json pickUps = json::array();
  if (engine::Engine::Exists()) {
    engine::Scene& scene = engine::Engine::Get().scene();
    chains = scene.FindObjectsOfType<SphereController>();
    for (Sphere* ball : scene.FindObjectsOfType<Sphere>())
      if (ball->status == BallStatus::Flying) flying.push_back(ball);
    for (const Item* item : scene.FindObjectsOfType<Item>()) pickUps.push_back(PickUp(*item, item->collected()));
    for (const ItemGem* gem : scene.FindObjectsOfType<ItemGem>()) pickUps.push_back(PickUp(*gem, gem->taken()));
  }
  // The scene search promises no order by path, so the chains are sorted by index to keep lines
  // comparable between frames. Chains with equal indices stay in the order they were found.
  std::stable_sort(chains.begin(), chains.end(),
                   [](const SphereController* a, const SphereController* b) { return a->index < b->index; });
  json paths = json::array();
  for (const SphereController* chain : chains) {
    json balls = json::array();
    // A chain's list can hold references that are empty; they are skipped, so positions in "balls"
    // may differ from positions in the list.
    for (const engine::Ref<Sphere>& ball : chain->spheres)
      if (ball) balls.push_back(Ball(*ball));
    paths.push_back({{"index", chain->index}, {"spawningComplete", chain->completeSpawning}, {"balls", balls}});
  }
  line["paths"] = paths;
  json shots = json::array();
  for (const Sphere* ball : flying) {
    // A flying ball has the same fields as one in a chain, plus its flight direction.
    json shot = Ball(*ball);
    shot["dx"] = Round(ball->flyingDirection.x);
    shot["dy"] = Round(ball->flyingDirection.y);
    shots.push_back(shot);
  }
  line["flying"] = shots;
  line["items"] = pickUps;
  // Only while a configurable boss or block character is on the board.
  json bosses = json::array();
  if (engine::Engine::Exists())
    for (const BossA1* boss : engine::Engine::Get().scene().FindObjectsOfType<BossA1>()) {
      const engine::Vec3 at = boss->transform().position();
      bosses.push_back({{"kind", boss->gameObject().name()}, {"block", !boss->isBoss}, {"x", Round(at.x)},
                        {"y", Round(at.y)}, {"health", boss->GetHealth()}, {"dead", boss->isDead}});
    }
  if (!bosses.empty()) line["bosses"] = bosses;
  // Dumped without indentation, the JSON holds no raw line breaks, which keeps one frame to one
  // line. The library's default object sorts its keys, so they come out alphabetically and not in
  // the order set above.
  return line.dump();
}

void TraceWriter::WriteFrame(int frame) { out_ << TraceFrameJson(frame) << '\n' << std::flush; }

}  // namespace zindra
