/*
 * Moves a prop along its stops and lets a subclass react as it leaves one. A step that lands
 * exactly on a stop lets the next frame pick the following target.
 */
#include "game/bosses/patrol_props.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/core/game_state.h"

namespace zindra {

void Patrol::Start() {
  // Without startPos the target is its own place, so it sets off only if it already stands on a
  // stop.
  nextPos = (startPos ? startPos->transform() : transform()).position();
}

void Patrol::Update() {
  // Under a pausing dialog the whole board stands still.
  if (GameState::pauseGame) return;
  const engine::Vec3 at = transform().position();
  if (std::optional<Arrival> arrival = ArrivalAt(at)) {
    nextPos = arrival->next;
    Leaving(arrival->at);
  }
  transform().SetPosition(StepToward(at, nextPos, speed * engine::Time::deltaTime));
}

void MovingEme::Leaving(Stop at) {
  engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
  if (!skeleton) return;
  if (at == Stop::First)
    skeleton->SetFlipX(false);
  else if (at == Stop::Third || haidiem || Flix_Pos2)
    skeleton->SetFlipX(true);
}

}  // namespace zindra
