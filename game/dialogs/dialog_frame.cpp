/*
 * Builds the common look of a dialog in code: a full-screen canvas that catches taps, a window
 * with panel, title, divider, message, content area and button row, and the animator that opens
 * and closes it. BuildDialogFrame makes the elements and stores the ones the Dialog needs in its
 * fields, so the dialog can later change its texts and follow its animation. AddDialogButtons
 * fills the button row of a finished frame, so it has to come after BuildDialogFrame.
 */
#include "game/dialogs/dialog_frame.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_canvas_fit.h"

namespace zindra {

namespace {

using engine::Vec2;

constexpr float kMargin = 44;
constexpr float kTitleTop = 34, kTitleHeight = 84;
// Distances here run from the window's top edge: the divider sits at 34 + 84 + 6 = 124 and the
// body starts at 146.
constexpr float kDividerTop = kTitleTop + kTitleHeight + 6;
constexpr float kBodyTop = kDividerTop + 22;
constexpr float kButtonsBottom = 40, kButtonHeight = 100, kButtonGap = 28, kMaxButtonWidth = 250;
// Counted from the bottom edge: 40 + 100 + 26 = 166, so a window 600 high leaves 600 - 146 - 166 =
// 288 for the body.
constexpr float kBodyBottom = kButtonsBottom + kButtonHeight + 26;
constexpr float kTitleSize = 50, kMessageSize = 34;

engine::Text& AddText(engine::RectTransform& area, const std::string& text, float size, engine::Color colour,
                      bool bold) {
  engine::Text& label = area.gameObject().AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  label.bold = bold;
  label.shrinkToFit = true;
  // Long text may shrink to 60 percent, so a title goes from 50 down to 30 at the least.
  label.minFontSize = size * 0.6f;
  return label;
}

}  // namespace

DialogFrame BuildDialogFrame(engine::GameObject& root, Dialog& dialog, const DialogLook& look) {
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = DialogLayers::kDialogs;
  root.AddComponent<DialogCanvasFit>();
  // Closing turns this group's raycasts off, so a dialog on its way out takes no taps.
  root.AddComponent<engine::CanvasGroup>();
  // Catches every tap around the window: nothing under an open dialog can be pressed.
  engine::UiImage& blocker = root.AddComponent<engine::UiImage>();
  // Invisible, but still an image that taps can land on.
  blocker.color = engine::Color::Clear();

  DialogFrame frame;
  frame.window = &engine::Ui::MakeElement(root.transform(), "Window", look.size);
  engine::GameObject& window = frame.window->gameObject();
  // Separate from the root's group: Dialog::LateUpdate writes the animator's alpha into this one,
  // so only the window fades.
  engine::CanvasGroup& fade = window.AddComponent<engine::CanvasGroup>();
  // Transparent until the opening animation has taken over.
  fade.alpha = 0;
  dialog.anim = &AddDialogAnimator(window);
  dialog.fade = &fade;

  frame.panel = &engine::Ui::MakePanel(window.transform(), look.size);
  frame.panel->rectTransform().Stretch();

  engine::RectTransform& titleArea = engine::Ui::MakeElement(window.transform(), "Title", {});
  // The insets are left, bottom, right and top. In a window 600 high the bottom one is 600 - 34 -
  // 84 = 482, which leaves a strip 84 high.
  titleArea.Stretch(kMargin, look.size.y - kTitleTop - kTitleHeight, kMargin, kTitleTop);
  frame.title = &AddText(titleArea, look.title, kTitleSize, engine::UiTheme::kTitle, true);
  frame.title->wrap = false;
  dialog.title = &titleArea.gameObject();

  engine::UiImage& divider = engine::Ui::MakeImage(window.transform(), "Divider", engine::UiArt::White(), {});
  divider.rectTransform().SetAnchor({0.5f, 1}, {0.5f, 0.5f}, {look.size.x * 0.62f, 3});
  // Anchored to the middle of the top edge, where y grows upwards, so moving down takes a negative
  // value.
  divider.rectTransform().anchoredPosition = {0, -kDividerTop};
  divider.color = engine::UiTheme::kGold;
  divider.raycastTarget = false;

  engine::RectTransform& messageArea = engine::Ui::MakeElement(window.transform(), "Message", {});
  messageArea.Stretch(kMargin, kBodyBottom, kMargin, kBodyTop);
  frame.message = &AddText(messageArea, look.message, kMessageSize, engine::UiTheme::kBody, false);
  frame.message->lineSpacing = 1.15f;
  dialog.message = &messageArea.gameObject();

  frame.content = &engine::Ui::MakeElement(window.transform(), "Content", {});
  // This is the same rectangle as the message's, so a dialog that fills both has them overlap.
  frame.content->Stretch(kMargin, kBodyBottom, kMargin, kBodyTop);
  dialog.content = frame.content;

  frame.buttons = &engine::Ui::MakeElement(window.transform(), "Buttons", {});
  frame.buttons->Stretch(kMargin * 0.5f, kButtonsBottom, kMargin * 0.5f, look.size.y - kButtonsBottom - kButtonHeight);
  return frame;
}

std::vector<engine::Button*> AddDialogButtons(const DialogFrame& frame, const std::vector<DialogButton>& buttons) {
  std::vector<engine::Button*> made;
  // With no buttons the width below would be divided by zero.
  if (buttons.empty()) return made;
  const float rowWidth = frame.buttons->size().x;
  const auto count = static_cast<float>(buttons.size());
  // In a window 600 wide the row is 556. Two buttons could be (556 - 28) / 2 = 264 wide and are
  // held to 250; three get about 166.7 each.
  const float width = std::min(kMaxButtonWidth, (rowWidth - kButtonGap * (count - 1)) / count);
  const float span = width * count + kButtonGap * (count - 1);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const DialogButton& entry = buttons[i];
    engine::Button& button =
        engine::Ui::MakeButton(frame.buttons->transform(), entry.label, entry.style, {width, kButtonHeight});
    auto& rect = *button.GetComponent<engine::RectTransform>();
    // Centres the row around zero: two buttons of 250 span 528, which puts their middles at -264 +
    // 125 = -139 and at 139.
    rect.anchoredPosition = {-span / 2 + width / 2 + static_cast<float>(i) * (width + kButtonGap), 0};
    // A button without a handler is still made and returned, in the order of the entries, so the
    // caller can hook it up.
    if (entry.onClick) button.onClick.Subscribe(entry.onClick);
    made.push_back(&button);
  }
  return made;
}

engine::Animator& AddDialogAnimator(engine::GameObject& window) {
  engine::Animator& animator = window.AddComponent<engine::Animator>();
  // Dialog::IsIdle compares against this same name, and Show and Close play their animations only
  // from this state.
  animator.SetRestState(Dialog::kRestState);

  engine::Motion open;
  // The window grows slightly past full size, to 1.05, and settles back to 1.
  open.scale.Add(0, 0.72f).Add(0.6f, 1.05f, engine::KeyEase::OutSine).Add(1, 1, engine::KeyEase::InOutSine);
  open.alpha.Add(0, 0).Add(0.45f, 1, engine::KeyEase::OutSine);
  animator.AddState("show", 0.32f, open);

  engine::Motion close;
  // The closing animation's 0.2 seconds must stay within Dialog::kCloseDelay, 0.25, or the object
  // would be destroyed before the fade ends.
  close.scale.Add(0, 1).Add(1, 0.86f, engine::KeyEase::InSine);
  close.alpha.Add(0, 1).Add(1, 0, engine::KeyEase::InSine);
  // It stays faded out until the dialog is destroyed at the end of the close delay.
  animator.AddState("hide", 0.2f, close).hold = true;

  animator.AddTransition(Dialog::kRestState, "show", Dialog::kShowTrigger);
  // From anywhere, so a close asked in the frame of the show still plays out.
  animator.AddTransition(engine::Animator::kAnyState, "hide", Dialog::kHideTrigger);
  return animator;
}

}  // namespace zindra
