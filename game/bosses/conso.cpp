/*
 * Runs a shell's cycle and its pearl's growth. Rhythm times the opening and closing, while Update
 * grows the pearl whenever it is active, so one shown by an outside ShowPearl call swells too.
 */
#include "game/bosses/conso.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zindra {

void Conso::Play(const std::string& name, bool isLoop) {
  if (engine::SkeletonAnimation* shell = Ani.get()) shell->SetAnimation(0, name, isLoop);
}

void Conso::ShowPearl() {
  if (engine::GameObject* pearl = Peral.get()) {
    // Zeroed before it is enabled, so the pearl does not appear at its previous size.
    pearl->transform().SetLocalScale(0.0f);
    pearl->SetActive(true);
  }
}

void Conso::HidePearl() {
  if (engine::GameObject* pearl = Peral.get()) pearl->SetActive(false);
}

void Conso::Start() {
  if (closedSeconds > 0 && openSeconds > 0) StartRoutine(Rhythm());
}

void Conso::Update() {
  engine::GameObject* pearl = Peral.get();
  if (!pearl || !pearl->activeSelf()) return;
  engine::Transform& t = pearl->transform();
  const float size = t.localScale().x;
  // A frame of 0.045 seconds adds 0.1; the cap stops the last step from overshooting 1.
  if (size < 1) t.SetLocalScale(std::min(1.0f, size + engine::Time::deltaTime / kPearlGrowSeconds));
}

engine::Routine Conso::Rhythm() {
  while (true) {
    co_await engine::WaitForSeconds(closedSeconds);
    Play("open", false);
    ShowPearl();
    co_await engine::WaitForSeconds(openSeconds);
    HidePearl();
    Play("close", false);
  }
}

}  // namespace zindra
