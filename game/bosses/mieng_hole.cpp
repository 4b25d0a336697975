/*
 * Polls the lead ball's distance and turns it into the mouth's animation. Start sets up the
 * repeating look, and each look goes through AnimationHit, which MiengHo also uses to play an
 * animation asked for by name.
 */
#include "game/bosses/mieng_hole.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_state.h"
#include "game/core/sphere_controller.h"
#include "game/shooter/prop_animation.h"

namespace zindra {

void MiengHole::AnimationHit(engine::GameObject& obj, const std::string& nameAnimation, bool loop) {
  PlayWithIdleAfter(obj, nameAnimation, loop, "Idle");
}

void MiengHole::MiengHo(const std::string& KieuCd, bool loop) { AnimationHit(gameObject(), KieuCd, loop); }

void MiengHole::AnMeo_Win() { engine::Destroy(gameObject(), 1.0f); }

void MiengHole::Start() {
  if (GameState::pauseGame) return;
  InvokeRepeating("IUpdateSmokeHole", kFirstLook, kLookEvery, [this] { IUpdateSmokeHole(); });
}

void MiengHole::IUpdateSmokeHole() {
  const SphereController* chain = SphereController::instance;
  // Without a chain the ball counts as far away, so the mouth closes.
  const bool near = chain && chain->iskhoangcach < kOpenDistance;
  AnimationHit(gameObject(), near ? "Open" : "Idle", true);
}

}  // namespace zindra
