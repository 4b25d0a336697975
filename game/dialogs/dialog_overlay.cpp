/*
 * Fades a full-screen image in and out as the controller reports dialogs opening and closing. The
 * events only flip on_ and the tap catching; Update then moves level_ toward that state and
 * ApplyLevel turns it into alpha. The image's enabled flag marks whether a fade or dim is in
 * progress, and the scene-load subscription is held only for that time.
 */
#include "game/dialogs/dialog_overlay.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog_controller.h"

namespace zindra {

void DialogOverlay::Awake() {
  if (!overlay) overlay = GetComponent<engine::UiImage>();
  if (!overlay) return;
  // Must be read before the first ApplyLevel, which overwrites this alpha with the faded value.
  fullAlpha_ = overlay->color.a;
  overlay->SetEnabled(false);
}

void DialogOverlay::Start() {
  controller_ = DialogController::instance;
  if (!controller_) return;
  engine::Ref<DialogOverlay> self = this;
  openedToken_ = controller_->onDialogsOpened.Subscribe([self] {
    if (self) self->OnDialogOpened();
  });
  closedToken_ = controller_->onDialogsClosed.Subscribe([self] {
    if (self) self->OnDialogClosed();
  });
  // Dialogs may have opened before this first frame.
  if (controller_->IsDialogShowing()) OnDialogOpened();
}

void DialogOverlay::OnDestroy() {
  if (controller_) {
    controller_->onDialogsOpened.Unsubscribe(openedToken_);
    controller_->onDialogsClosed.Unsubscribe(closedToken_);
  }
  ListenForSceneLoads(false);
}

void DialogOverlay::OnDialogOpened() {
  on_ = true;
  if (!overlay) return;
  overlay->raycastTarget = true;
  overlay->SetEnabled(true);
  // Applies the current level at once, so reopening during a fade-out carries on from there
  // instead of jumping.
  ApplyLevel();
  ListenForSceneLoads(true);
}

void DialogOverlay::OnDialogClosed() {
  on_ = false;
  if (overlay) overlay->raycastTarget = false;
}

void DialogOverlay::Update() {
  if (!overlay || !overlay->enabled()) return;
  // A frame of 0.05 s moves the level by 0.25, so a full fade takes four such frames.
  const float step = engine::Time::deltaTime / kFadeSeconds;
  level_ = on_ ? std::min(1.0f, level_ + step) : std::max(0.0f, level_ - step);
  ApplyLevel();
  if (!on_ && level_ <= 0) {
    overlay->SetEnabled(false);
    ListenForSceneLoads(false);
  }
}

void DialogOverlay::ApplyLevel() {
  if (overlay) overlay->color.a = fullAlpha_ * level_;
}

void DialogOverlay::ListenForSceneLoads(bool listen) {
  if (!engine::Engine::Exists()) return;
  auto& loaded = engine::Engine::Get().sceneLoaded;
  // A zero token means not subscribed, which makes repeated calls with the same value do nothing.
  if (listen && !sceneToken_) {
    engine::Ref<DialogOverlay> self = this;
    sceneToken_ = loaded.Subscribe([self](const std::string&) {
      if (!self || !self->overlay) return;
      self->on_ = false;
      self->level_ = 0;
      self->ApplyLevel();
      self->overlay->SetEnabled(false);
      self->ListenForSceneLoads(false);
    });
  } else if (!listen && sceneToken_) {
    loaded.Unsubscribe(sceneToken_);
    sceneToken_ = 0;
  }
}

}  // namespace zindra
