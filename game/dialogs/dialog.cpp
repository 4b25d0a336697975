#include "game/dialogs/dialog.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "engine/ui/canvas_group.h"
#include "game/dialogs/dialog_controller.h"
#include "game/progress/c_extension.h"
#include "game/services/ads_controller.h"

namespace zindra {

void Dialog::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!fade && anim) fade = anim->GetComponent<engine::CanvasGroup>();
}

bool Dialog::IsIdle() const { return anim && anim->currentState() == kRestState; }

void Dialog::Show() {
  if (closing_ || IsDestroying()) return;
  if (isShowing && gameObject().activeSelf()) return;
  gameObject().SetActive(true);
  if (IsIdle()) {
    anim->ResetTrigger(kHideTrigger);
    anim->SetTrigger(kShowTrigger);
    showFiredFrame_ = engine::Time::frameCount;
  }
  isShowing = true;
  OnShown();
  onDialogOpened.Invoke(*this);
}

void Dialog::Close() {
  if (closing_ || IsDestroying()) return;
  closing_ = true;
  // Taps during the closing animation go to whatever is below, never to this dialog.
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  OnClosing();
  if (IsIdle() && gameObject().activeInHierarchy()) {
    anim->ResetTrigger(kShowTrigger);
    anim->SetTrigger(kHideTrigger);
    engine::Timer::Schedule(*this, kCloseDelay, [this] { DoClose(); });
  } else {
    DoClose();
  }
}

void Dialog::DoClose() {
  if (closed_) return;
  closed_ = true;
  closing_ = true;
  onDialogClosed.Invoke(*this);
  engine::Destroy(gameObject());
  onDialogCompleteClosed.Invoke();
  OnDialogCompleteClosed();
  if (AdsController::Instance) AdsController::Instance->HideBanner();
}

void Dialog::Hide() {
  gameObject().SetActive(false);
  isShowing = false;
}

void Dialog::SetTitle(std::string_view text) {
  if (title) CExtension::SetText(*title, text);
}

void Dialog::SetMessage(std::string_view text) {
  if (message) CExtension::SetText(*message, text);
}

void Dialog::OnBackKey() {
  if (dialogType != DialogType::Complete) Close();
}

void Dialog::LateUpdate() {
  if (!fade || !anim) return;
  // "show" is taken in the animator's next update: until then the resting pose (the
  // fully opened look) must not be seen.
  if (IsIdle() && engine::Time::frameCount <= showFiredFrame_ + 1) {
    fade->alpha = 0;
    return;
  }
  fade->alpha = anim->alpha();
}

void Dialog::OnDisable() {
  // A closing dialog made inactive would never get its delayed finish: finish now.
  if (closing_ && !closed_ && !gameObject().IsDestroying()) DoClose();
}

void Dialog::OnDestroy() {
  if (!closed_ && owner_ && !owner_->IsDestroying()) owner_->OnOneDialogClosed(*this);
}

}  // namespace zindra
