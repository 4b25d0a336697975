#include "game/bosses/boss_mover.h"

#include "engine/core/random.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "game/bosses/travelling_boss.h"
#include "game/core/game_state.h"

namespace zindra {

void BossMover::Start() {
  // Without a first destination it stays where it was put until it is on a stop.
  nextPos = (startPos ? startPos->transform() : transform()).position();
  canmove = true;
}

void BossMover::Update() {
  if (!canmove || GameState::pauseGame) return;
  const engine::Vec3 at = transform().position();
  if (std::optional<Arrival> arrival = ArrivalAt(at)) Stop(arrival->next);
  // The stop has set speed 1 already: the mover leaves the stop by this frame's step, so the
  // next frame does not find it on the stop again.
  transform().SetPosition(StepToward(at, nextPos, speed * engine::Time::deltaTime));
}

void BossMover::Stop(engine::Vec3 next) {
  nextPos = next;
  originalSpeed = speed;
  speed = 0;
  StartRoutine(TurnLeft());
}

engine::Routine BossMover::TurnLeft() {
  speed = kPatrolSpeed;
  canmove = false;
  if (TravellingBoss* boss = Driven()) boss->Fire();
  co_await engine::WaitForSeconds(engine::Random::Range(minDelay, maxDelay));
  engine::Timer::Schedule(*this, kReloadDelay, [this] { Reload(); });
}

}  // namespace zindra
