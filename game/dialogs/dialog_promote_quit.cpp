/*
 * Runs the quit question that also advertises another app. Start fetches the promotion, requests
 * its picture and decides whether its line is shown; the layout is then adjusted by ShowMessage,
 * HideMessage and ShowPicture. The picture arrives through a callback, so the dialog has to work
 * without it. Sizes and positions are changed on the parents of the text, button and picture,
 * which ParentRect finds.
 */
#include "game/dialogs/dialog_promote_quit.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/audio/sound.h"
#include "game/progress/c_utils.h"
#include "game/progress/promote_controller.h"

namespace zindra {

namespace {

// Null when the child has no parent or the parent has no RectTransform; callers then skip that
// part of the layout.
engine::RectTransform* ParentRect(const engine::Component& child) {
  engine::Transform* parent = child.transform().parent();
  return parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void PromoteQuitDialog::Start() {
  YesNoDialog::Start();
  // Set before the promotion is looked up, so Yes still quits when there is none.
  onYesClick = [] { engine::Engine::Get().Quit(); };
  if (PromoteController::instance) promote = PromoteController::instance->GetPromote(Promote::PromoteType::QuitDialog);
  if (!promote) {
    HideMessage();
    return;
  }
  engine::Ref<PromoteQuitDialog> self = this;
  StartRoutine(CUtils::LoadPicture(
      promote->featureUrl,
      [self](std::shared_ptr<engine::Texture> texture) {
        // The ref covers a picture that arrives after the dialog is gone.
        if (self) self->ShowPicture(texture);
      },
      /*useCached=*/true));
  if (promote->message.empty())
    HideMessage();
  else
    ShowMessage(promote->message);
  // Nothing here can grant the reward, so the line about it is not shown.
  if (promote->rewardType == Promote::RewardType::RemoveAds) HideMessage();
}

void PromoteQuitDialog::OnInstallClick() {
  if (IsClosing()) return;
  // Without a promotion the button leads nowhere and only closes.
  if (promote) {
    CUtils::OpenStore(promote->package);
    PromoteController::OnInstallClick(promote->package);
  }
  if (Sound::instance) Sound::instance->PlayButton();
  Close();
}

void PromoteQuitDialog::ShowMessage(const std::string& text) {
  if (!promoteMessage) return;
  promoteMessage->text = text;
  engine::RectTransform* panel = ParentRect(*promoteMessage);
  engine::Font* font = promoteMessage->ResolvedFont();
  if (!panel || !font) return;
  // With a limit of 560, a line measuring 300 gets a panel of 330, while one measuring 600 would
  // need 630 and is held at 560.
  const float needed = font->Measure(text, promoteMessage->fontSize, promoteMessage->lineSpacing).x;
  // A line wider than the window wraps on the widest panel instead of leaving it.
  panel->sizeDelta.x = std::min(needed + kMessagePadding, maxMessageWidth);
}

// Hides the line's panel and moves the install button to its place, lifted by 10 canvas pixels.
// Without a button or its parent, only the panel is hidden.
void PromoteQuitDialog::HideMessage() {
  if (!promoteMessage) return;
  engine::RectTransform* panel = ParentRect(*promoteMessage);
  if (panel) panel->gameObject().SetActive(false);
  engine::RectTransform* room = installBtn ? ParentRect(*installBtn) : nullptr;
  if (!room) return;
  // Both places measured on the dialog's canvas, so the window's opening scale cancels out.
  const engine::Vec2 onCanvas = promoteMessage->rectTransform().ToCanvas().Apply({0, 0});
  const std::optional<engine::Vec2> inRoom = engine::InverseApply(room->ToCanvas(), onCanvas);
  // No position comes back when the room's transform can't be inverted, for instance at zero
  // scale; the button then stays where it was.
  if (!inRoom) return;
  const engine::Vec2 target = *inRoom + engine::Vec2{0, kInstallLift * kPixelsPerUnit};
  const engine::Vec2 move = target - installBtn->LayoutPosition();
  installBtn->anchoredPosition += move;
  // A climb of 120 lowers the whole block by 60; a move downward leaves the block in place.
  room->anchoredPosition.y -= std::max(0.0f, move.y) / 2;
}

void PromoteQuitDialog::ShowPicture(const std::shared_ptr<engine::Texture>& texture) {
  if (!feature || !promote) return;
  engine::UiSprite picture;
  picture.sprite = CUtils::CreateSprite(texture, promote->featureWidth, promote->featureHeight);
  if (!picture) return;
  feature->sprite = picture;
  feature->color = engine::Color::White();
  // The picture's own shape, as large as its room allows.
  const engine::Vec2 natural = picture.pixelSize();
  // The smaller ratio keeps both sides inside the room: a 1000 by 400 picture in 520 by 260 gets
  // 0.52 and shows at 520 by 208, with a frame of 544 by 232 for a border of 12. Small pictures
  // are enlarged the same way.
  const float scale = std::min(featureRoom.x / natural.x, featureRoom.y / natural.y);
  const engine::Vec2 shown = natural * scale;
  engine::RectTransform& rect = feature->rectTransform();
  rect.sizeDelta = shown;
  if (engine::RectTransform* frame = ParentRect(*feature))
    frame->sizeDelta = shown + engine::Vec2{featureBorder * 2, featureBorder * 2};
}

}  // namespace zindra
