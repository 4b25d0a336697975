#include "game/bosses/tat_hien_vat_chan.h"

#include "engine/anim/skeleton_animation.h"

namespace zindra {

void TatHienVatChan::Start() {
  Show(false);
  StartRoutine(Blink());
}

// A wait of 0 seconds still lasts a frame, so a = b = 0 blinks every frame instead of
// spinning inside one.
engine::Routine TatHienVatChan::Blink() {
  while (true) {
    co_await engine::WaitForSeconds(static_cast<float>(a));
    Show(true);
    co_await engine::WaitForSeconds(static_cast<float>(b));
    Show(false);
  }
}

void TatHienVatChan::Show(bool shown) {
  engine::GameObject* obstacle = VatChan.get();
  if (!obstacle) return;
  obstacle->SetActive(shown);
  if (!shown) return;
  if (auto* rise = obstacle->GetComponent<engine::SkeletonAnimation>()) {
    rise->SetAnimation(0, "rise", false);
    rise->AddAnimation(0, "idle", true);
  }
}

}  // namespace zindra
