/*
 * Builds the toast's tree: the root carries the canvas, its fit and the Toast, and a single "Body"
 * child carries the fade group and the animator, with the panel and the message inside it. The
 * panel and message elements are handed to Toast here, because Present writes the text and sets
 * both widths. Toast's "show" bool moves the animator from rest to "In", from there to "Out", and
 * from "Out" back to "In".
 */
#include "game/dialogs/toast_template.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog_canvas_fit.h"
#include "game/dialogs/dialog_frame.h"
#include "game/dialogs/toast.h"

namespace zindra {

namespace {

constexpr float kHeight = 84;
constexpr float kMessageSize = 34;
constexpr float kRise = 56;

void AddToastAnimator(engine::GameObject& body) {
  engine::Animator& animator = body.AddComponent<engine::Animator>();
  // It pops up from below, overshoots a little and settles; it sinks away as it fades.
  engine::Motion in;
  in.offset.Add(0, {0, -kRise, 0}).Add(1, {0, 0, 0}, engine::KeyEase::OutBack);
  in.scale.Add(0, 0.85f).Add(1, 1, engine::KeyEase::OutBack);
  // Alpha is full at key 0.6, before the offset and the scale settle at key 1, so the overshoot is
  // seen at full strength.
  in.alpha.Add(0, 0).Add(0.6f, 1, engine::KeyEase::OutSine);
  animator.AddState("In", 0.4f, in).hold = true;

  engine::Motion out;
  // Leaving sinks by 28, half of the 56 it rises on entry.
  out.offset.Add(0, {0, 0, 0}).Add(1, {0, -kRise * 0.5f, 0}, engine::KeyEase::InSine);
  out.alpha.Add(0, 1).Add(1, 0, engine::KeyEase::InSine);
  out.scale.Add(0, 1).Add(1, 0.95f, engine::KeyEase::InSine);
  animator.AddState("Out", 0.35f, out);

  animator.AddBoolTransition(animator.restState(), "In", Toast::kShowBool, true);
  // Lets a message that replaces one sliding out come back in straight away. "In" has no
  // transition on true, so replacing a message that is fully in changes its text without a second
  // pop.
  animator.AddBoolTransition("Out", "In", Toast::kShowBool, true);
  animator.AddBoolTransition("In", "Out", Toast::kShowBool, false);
}

}  // namespace

void BuildToast(engine::GameObject& root) {
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = DialogLayers::kToast;
  root.AddComponent<DialogCanvasFit>();
  Toast& toast = root.AddComponent<Toast>();

  engine::RectTransform& body = engine::Ui::MakeElement(root.transform(), "Body", {toast.maxPanelWidth, kHeight});
  body.SetAnchor({0.5f, 0.2f}, {toast.maxPanelWidth, kHeight});
  engine::CanvasGroup& group = body.gameObject().AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  group.interactable = false;
  AddToastAnimator(body.gameObject());

  engine::UiImage& background =
      engine::Ui::MakeImage(body.transform(), "Background", engine::UiArt::DarkPanel(), {toast.maxPanelWidth, kHeight});
  background.raycastTarget = false;
  toast.backgroundTransform = &background.rectTransform();

  engine::RectTransform& messageArea = engine::Ui::MakeElement(body.transform(), "Message", {toast.maxPanelWidth, kHeight});
  engine::Text& text = messageArea.gameObject().AddComponent<engine::Text>();
  text.fontSize = kMessageSize;
  text.color = engine::UiTheme::kCream;
  // Present measures the message and caps the panel's width, so a long text stays on one line and
  // shrinks from 34, but not below 20.
  text.wrap = false;
  text.shrinkToFit = true;
  text.minFontSize = 20;
  toast.messageTransform = &messageArea;

  // Toast::Present switches the root's children on for a message, and CompleteHiding switches them
  // off again.
  body.gameObject().SetActive(false);
}

}  // namespace zindra
