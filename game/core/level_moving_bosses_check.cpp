// What makes a level with the thrower, the fire turret, the travelling bosses or patrol
// props unplayable, told field by field.

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "game/core/level_validator.h"

namespace zindra {

namespace {

// The design board every screen shows whole (portrait, in world units).
constexpr engine::Vec2 kBoardHalfSize{3.6f, 6.4f};
// A boss stands this far inside the board's edges at least, so a ball can reach it.
constexpr float kBossEdgeRoom = 0.9f;

std::string Point(engine::Vec3 p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

bool OnBoard(engine::Vec3 p, float room) {
  return std::fabs(p.x) <= kBoardHalfSize.x - room && std::fabs(p.y) <= kBoardHalfSize.y - room;
}

std::string OffBoard(engine::Vec3 p, float room) {
  std::ostringstream out;
  out << "value out of range: " << Point(p) << " is off the board (x within " << kBoardHalfSize.x - room
      << ", y within " << kBoardHalfSize.y - room << " of the centre)";
  return out.str();
}

struct Stop {
  const char* field;
  engine::Vec3 at;
};

// A travelling boss's stops: on the board, and three different points, or it stands still
// on one spot (two stops the same), the usual sign of stops left out.
void CheckStops(const Stop (&stops)[3], const std::string& file, std::vector<LevelError>& errors) {
  for (const Stop& stop : stops)
    if (!OnBoard(stop.at, kBossEdgeRoom)) errors.push_back({file, stop.field, OffBoard(stop.at, kBossEdgeRoom)});
  // Each stop is told once, against the first stop it repeats.
  for (size_t j = 1; j < 3; ++j)
    for (size_t i = 0; i < j; ++i)
      if ((stops[i].at - stops[j].at).SqrMagnitude() < 1e-6f) {
        errors.push_back({file, stops[j].field,
                          std::string("value out of range: the boss's stops must be three different points, and ") +
                              stops[j].field + " is the same point as " + stops[i].field});
        break;
      }
}

}  // namespace

std::vector<LevelError> CheckMovingBosses(const Attacks& a, const std::string& file) {
  std::vector<LevelError> errors;
  if (a.boss1) {
    if (!OnBoard(a.boss1_Position, kBossEdgeRoom))
      errors.push_back({file, "boss1_Position", OffBoard(a.boss1_Position, kBossEdgeRoom)});
    // The thrown ball flies as a shot and joins a chain: a pusher or a trace marker is no
    // ball a chain can take.
    if (a.boss1_ballType == BallType::Pusher || a.boss1_ballType == BallType::Trace)
      errors.push_back({file, "boss1_ballType",
                        "value out of range: the thrower throws balls that join a chain, not " +
                            std::string(BallTypeName(a.boss1_ballType))});
  }
  if (a.boss3 && !OnBoard(a.boss3_Position, kBossEdgeRoom))
    errors.push_back({file, "boss3_Position", OffBoard(a.boss3_Position, kBossEdgeRoom)});
  if (a.boss1plus)
    CheckStops({{"PositionA", a.PositionA}, {"PositionB", a.PositionB}, {"PositionC", a.PositionC}}, file, errors);
  if (a.boss10)
    CheckStops({{"PositionA10", a.PositionA10}, {"PositionB10", a.PositionB10}, {"PositionC10", a.PositionC10}}, file,
               errors);
  for (size_t i = 0; i < a.movers.size(); ++i) {
    const std::vector<engine::Vec3>& stops = a.movers[i].stops;
    for (size_t s = 0; s < stops.size(); ++s) {
      const std::string field = "movers[" + std::to_string(i) + "].stops[" + std::to_string(s) + "]";
      if (!OnBoard(stops[s], 0)) errors.push_back({file, field, OffBoard(stops[s], 0)});
      // A stop the same as the one before: the prop would never leave it.
      if (s > 0 && (stops[s] - stops[s - 1]).SqrMagnitude() < 1e-6f)
        errors.push_back({file, field, "value out of range: the same point as the stop before it"});
    }
  }
  return errors;
}

}  // namespace zindra
