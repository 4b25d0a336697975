/*
 * Turns the "movers" list into LevelMover records and asks for the stops of the bosses that are
 * switched on, leaving its errors with the JsonFields reader.
 */
#include "game/core/level_loader_movers.h"

#include "game/core/level_config.h"

namespace zindra {

void ReadMovers(JsonFields& f, std::vector<LevelMover>& movers) {
  f.ObjectList("movers", LevelMover::kMaxMovers, [&](JsonFields& entry, size_t) {
    // The record is added before its fields are read, so a refused field leaves its default in a
    // record that stays in the list.
    LevelMover& mover = movers.emplace_back();
    entry.Require("kind");
    entry.Enum("kind", mover.kind,
               {{"MovingEme", LevelMover::Kind::MovingEme}, {"MovingPlatform", LevelMover::Kind::MovingPlatform}});
    entry.Require("stops");
    entry.Vec3List("stops", mover.stops, LevelMover::kMinStops, LevelMover::kMaxStops);
    // Unset (or refused) leaves 0: the template's speed.
    float speed = 0;
    entry.Float("speed", speed, LevelMover::kMinSpeed, kMaxLevelMoveSpeed);
    if (speed > 0) mover.speed = speed;
    entry.Bool("Flix_Pos2", mover.Flix_Pos2);
  });
}

// Only presence is asked for here; CheckMovingBosses judges where the stops lie.
void RequireBossStops(JsonFields& f, bool boss1plus, bool boss10) {
  if (boss1plus)
    for (const char* stop : {"PositionA", "PositionB", "PositionC"}) f.Require(stop);
  if (boss10)
    for (const char* stop : {"PositionA10", "PositionB10", "PositionC10"}) f.Require(stop);
}

}  // namespace zindra
