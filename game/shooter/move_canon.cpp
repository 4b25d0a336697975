/*
 * Runs two alternating requests from Update, with currentIndex telling which is due: a move of its
 * own object to pointA, then the cannon's swing towards pointB. Arrival at pointA requests the
 * swing as well.
 */
#include "game/shooter/move_canon.h"

#include "engine/engine.h"
#include "engine/tween/tween.h"

namespace zindra {

namespace {

engine::GameObject* FindCannon() { return engine::Engine::Get().scene().Find("Cannon"); }

}  // namespace

void MoveCanon::Update() {
  hand = FindCannon();
  // Transforms here turn about z only, so an upright cannon keeps its angle as it is.
  if (currentIndex != 0) {
    SwingCannon();
    currentIndex = 0;
  } else {
    currentIndex = 1;
    if (engine::GameObject* a = pointA.get()) {
      // The completion handler goes into a fresh set of arguments, so the configured tweenArgs
      // stay unchanged.
      engine::TweenArgs args{.speed = tweenArgs.speed, .easeType = tweenArgs.easeType};
      args.onComplete = [this] { OnMoveToPointComplete(); };
      engine::Tween::MoveTo(gameObject(), a->transform().position(), args);
    }
  }
}

void MoveCanon::OnMoveToPointComplete() {
  hand = FindCannon();
  SwingCannon();
}

void MoveCanon::SwingCannon() {
  engine::GameObject* cannon = hand.get();
  engine::GameObject* b = pointB.get();
  // Either one missing skips this request; Update tries again two frames later.
  if (!cannon || !b) return;
  engine::Tween::MoveTo(*cannon, b->transform().position(),
                        {.speed = tweenArgs.speed, .easeType = tweenArgs.easeType, .loopType = engine::LoopType::pingPong});
}

}  // namespace zindra
