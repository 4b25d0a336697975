/*
 * Creates dialogs from templates and decides which one is in front. The ShowDialog overloads and
 * the yes/no and OK helpers end in the one that takes a Dialog pointer, which deals with the
 * dialog now in front, records the new one in current and on the stack, and shows it. When a
 * dialog closes or dies it reports to OnOneDialogClosed, which takes it off the stack and, if it
 * was in front, brings back the next live one or announces that none is left.
 */
#include "game/dialogs/dialog_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_ok.h"
#include "game/dialogs/dialog_yes_no.h"

namespace zindra {

void DialogController::Awake() { instance = this; }

void DialogController::OnDestroy() {
  // A newer controller may already have put itself here in its Awake; that one must not be wiped.
  if (instance == this) instance = nullptr;
}

void DialogController::Update() {
  if (!engine::Engine::Get().input().KeyPressed(engine::Key::Back)) return;
  if (Dialog* front = current.get(); front && !front->IsDestroying())
    front->OnBackKey();
  else
    onBackWithoutDialog.Invoke();
}

Dialog* DialogController::GetDialog(DialogType type) {
  const int index = static_cast<int>(type);
  // The range is checked before the array is indexed; an unfilled template slot ends the same way,
  // with a warning and null.
  if (index < 0 || index >= kDialogTypeCount || !baseDialogs[static_cast<size_t>(index)]) {
    engine::Log::Warning("this scene has no dialog template for dialog type " + std::to_string(index));
    return nullptr;
  }
  const std::string& name = baseDialogs[static_cast<size_t>(index)].name;
  engine::GameObject* object =
      engine::Templates::Instantiate(gameObject().scene(), name, {}, transform().rotation());
  if (!object) return nullptr;
  auto* dialog = object->GetComponent<Dialog>();
  if (!dialog) {
    engine::Log::Error("template \"" + name + "\" makes no dialog");
    engine::Destroy(*object);
    return nullptr;
  }
  // CloseDialog and IsDialogShowing compare this number, so it is set from the request and not
  // left to the template.
  dialog->dialogType = type;
  return dialog;
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (!dialog || dialog->IsDestroying() || dialog->IsClosing()) return;
  if (IsOnStack(*dialog)) {
    // Only the top of the stack can come back; anything under it waits its turn.
    if (dialogs_.back().get() != dialog) {
      engine::Log::Warning("a dialog under others on the stack was asked to show");
      return;
    }
    // Whatever was asked for, a dialog already on the stack must not be pushed or subscribed a
    // second time, and SHOW_PREVIOUS skips both.
    option = DialogShow::SHOW_PREVIOUS;
  } else if (option == DialogShow::SHOW_PREVIOUS) {
    // Nothing of it to bring back: it opens on top like any new dialog.
    option = DialogShow::OVER_CURRENT;
  }

  // A dialog on its way out no longer counts as open.
  if (current && !IsLive(current)) {
    // With current cleared as well, the old dialog's late close notice finds it no longer in front
    // and leaves the new one alone.
    RemoveFromStack(*current);
    current.Reset();
  }

  if (Dialog* front = current.get()) {
    switch (option) {
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
        // The new dialog was never pushed and has no owner yet, so destroying it leaves nothing to
        // unwind.
        engine::Destroy(dialog->gameObject());
        return;
      case DialogShow::REPLACE_CURRENT:
        // It leaves the stack now, so its close (animated, finishing after the new one
        // is in front) finds nothing of it to unwind.
        RemoveFromStack(*front);
        // Must come before Close, which can finish at once when the dialog is not at rest. Were it
        // still current, OnOneDialogClosed would bring back the dialog below in the middle of this
        // show.
        current.Reset();
        front->Close();
        break;
      case DialogShow::STACK:
        // It stays on the stack, inactive, until ShowTopOrFinish reaches it again.
        front->Hide();
        break;
      case DialogShow::SHOW_PREVIOUS:
      case DialogShow::OVER_CURRENT:
        break;
    }
  }

  // Set before Show, which calls the dialog's own handlers, so that they already find it in front.
  current = dialog;
  if (option != DialogShow::SHOW_PREVIOUS) {
    dialog->owner_ = this;
    // The callback holds a reference instead of a bare this, so it does nothing once the
    // controller is gone.
    engine::Ref<DialogController> self = this;
    dialog->onDialogClosed.Subscribe([self](Dialog& closed) {
      if (self) self->OnOneDialogClosed(closed);
    });
    dialogs_.push_back(dialog);
  }
  dialog->Show();
  onDialogsOpened.Invoke();
}

void DialogController::ShowDialog(DialogType type, DialogShow option) { ShowDialog(GetDialog(type), option); }

void DialogController::ShowDialog(int typeNumber) {
  if (typeNumber < 0 || typeNumber >= kDialogTypeCount) {
    engine::Log::Warning("no dialog type " + std::to_string(typeNumber));
    return;
  }
  ShowDialog(GetDialog(static_cast<DialogType>(typeNumber)), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

namespace {
// The dialog made for `type` as the kind the caller needs, or null (and nothing left in
// the scene) when the scene's template makes another kind.
template <class T>
T* As(Dialog* dialog, DialogType type) {
  if (!dialog) return nullptr;
  if (auto* typed = dynamic_cast<T*>(dialog)) return typed;
  engine::Log::Error("the dialog template for type " + std::to_string(static_cast<int>(type)) +
                     " makes the wrong kind of dialog");
  engine::Destroy(dialog->gameObject());
  return nullptr;
}

void WriteTexts(Dialog& dialog, const std::optional<std::string>& title, const std::optional<std::string>& content) {
  // Only nullopt keeps the template's text; an empty string is written and blanks it.
  if (title) dialog.SetTitle(*title);
  if (content) dialog.SetMessage(*content);
}
}  // namespace

void DialogController::ShowYesNoDialog(const std::optional<std::string>& title,
                                       const std::optional<std::string>& content, std::function<void()> onYesListener,
                                       std::function<void()> onNoListener, DialogShow option) {
  auto* dialog = As<YesNoDialog>(GetDialog(DialogType::YesNo), DialogType::YesNo);
  if (!dialog) return;
  WriteTexts(*dialog, title, content);
  dialog->onYesClick = std::move(onYesListener);
  dialog->onNoClick = std::move(onNoListener);
  // The listeners are set before this call because it may destroy the dialog instead of showing
  // it, when the option forbids opening over another.
  ShowDialog(dialog, option);
}

void DialogController::ShowOkDialog(const std::optional<std::string>& title, const std::optional<std::string>& content,
                                    std::function<void()> onOkListener, DialogShow option) {
  auto* dialog = As<OkDialog>(GetDialog(DialogType::Ok), DialogType::Ok);
  if (!dialog) return;
  WriteTexts(*dialog, title, content);
  dialog->onOkClick = std::move(onOkListener);
  ShowDialog(dialog, option);
}

void DialogController::CloseCurrentDialog() {
  if (Dialog* front = current.get()) front->Close();
}

void DialogController::CloseDialog(DialogType type) {
  // Looks at the front dialog only; one of the same type further down the stack stays.
  if (Dialog* front = current.get(); front && front->dialogType == type) front->Close();
}

// Stays true during the closing animation, since current is normally cleared only when the close
// has finished.
bool DialogController::IsDialogShowing() const { return static_cast<bool>(current); }

bool DialogController::IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }

void DialogController::OnOneDialogClosed(Dialog& closing) {
  const bool wasInFront = current.get() == &closing;
  RemoveFromStack(closing);
  // A dialog that was replaced or lay under another ends here, without raising onDialogsClosed.
  if (!wasInFront) return;
  current.Reset();
  ShowTopOrFinish();
}

bool DialogController::IsLive(const engine::Ref<Dialog>& dialog) {
  return dialog && !dialog->IsDestroying() && !dialog->IsClosing();
}

bool DialogController::IsOnStack(const Dialog& dialog) const {
  return std::any_of(dialogs_.begin(), dialogs_.end(), [&](const engine::Ref<Dialog>& d) { return d.get() == &dialog; });
}

void DialogController::RemoveFromStack(const Dialog& dialog) {
  // Empty references are swept out along with the dialog asked for.
  std::erase_if(dialogs_, [&](const engine::Ref<Dialog>& d) { return !d || d.get() == &dialog; });
}

void DialogController::ShowTopOrFinish() {
  while (!dialogs_.empty() && !IsLive(dialogs_.back())) dialogs_.pop_back();
  // With A stacked under B, closing B leaves A on top, and it returns through SHOW_PREVIOUS
  // without a second subscription.
  if (dialogs_.empty())
    onDialogsClosed.Invoke();
  else
    ShowDialog(dialogs_.back().get(), DialogShow::SHOW_PREVIOUS);
}

}  // namespace zindra
