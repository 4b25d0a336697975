#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/dialogs/dialog_type.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace zindra {

class DialogController;

// Base of every pop-up window. A dialog is a scene object made from a template (see
// dialog_templates.h), opened with its animator's "show", closed with "hide" and
// destroyed kCloseDelay seconds later; it is never reused.
//
// A dialog derived from this one overrides Start (calling the base first) and puts its
// controls into `content`. OnShown and OnClosing are the safe places to react to the
// dialog appearing or going away: each runs only when the step really happens, however
// often Show or Close are asked for.
class Dialog : public engine::Component {
 public:
  static constexpr float kCloseDelay = 0.25f;
  static constexpr const char* kRestState = "Idle";
  static constexpr const char* kShowTrigger = "show";
  static constexpr const char* kHideTrigger = "hide";

  // Taken from this object at creation when the template leaves it empty.
  engine::Ref<engine::Animator> anim;
  // The objects whose text components hold the title and the message, when there are.
  engine::Ref<engine::GameObject> title;
  engine::Ref<engine::GameObject> message;
  // Follows the animator's alpha, since the UI reads alpha from canvas groups only; the
  // group on the animator's object when left empty.
  engine::Ref<engine::CanvasGroup> fade;
  // Room for a derived dialog's own controls, between the title and the buttons.
  engine::Ref<engine::RectTransform> content;

  // When the opening starts.
  engine::Event<Dialog&> onDialogOpened;
  // When the dialog has closed, just before its object is destroyed.
  engine::Event<Dialog&> onDialogClosed;
  // After the destruction has been requested.
  engine::Event<> onDialogCompleteClosed;

  DialogType dialogType = DialogType::YesNo;
  bool isShowing = false;

  // Makes the dialog visible and, from the animator's rest state, plays "show". A
  // dialog that is already up, or closing, is left as it is. A dialog hidden in the
  // middle of an animation comes back where it was, without starting it again.
  virtual void Show();
  // From the rest state: plays "hide" and finishes kCloseDelay seconds later. During
  // another animation, or while hidden, it finishes at once. Asking again while the
  // dialog is closing changes nothing.
  virtual void Close();
  // Finishes a close: raises onDialogClosed, destroys the object, raises
  // onDialogCompleteClosed. Runs once; later calls do nothing.
  void DoClose();
  // Makes the object inactive at once (a newer dialog is stacked over it).
  void Hide();

  bool IsIdle() const;
  bool IsShowing() const { return isShowing; }
  // From the start of a close until the object is gone.
  bool IsClosing() const { return closing_; }

  // Writes into the title or message object's text; nothing when the dialog has none.
  void SetTitle(std::string_view text);
  void SetMessage(std::string_view text);

  // The back key was pressed while this dialog was in front: every dialog but the
  // end-of-level one closes.
  virtual void OnBackKey();

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void OnShown() {}
  virtual void OnClosing() {}
  virtual void OnDialogCompleteClosed() {}

 private:
  friend class DialogController;

  // The controller whose stack holds this dialog; told when the dialog dies without
  // having closed, so the stack never keeps it.
  engine::Ref<DialogController> owner_;
  bool closing_ = false;
  bool closed_ = false;
  // The frame "show" was fired in: until the animator takes it the window stays
  // transparent, so the first frame never flashes the dialog's resting look.
  int showFiredFrame_ = -1;
};

}  // namespace zindra
