#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "game/dialogs/dialog_type.h"

namespace zindra {

class Dialog;

// The scene's dialogs: makes them from the scene's templates, shows one in front at a
// time, keeps those stacked under a newer one and brings them back when it closes, and
// owns the back key.
//
// The stack only ever holds dialogs that are alive and not on their way out. A dialog
// replaced by a newer one leaves the stack the moment it is replaced (its closing
// animation still plays); one that closes while another is in front leaves it when it
// has closed; one destroyed without closing leaves it when it dies, and if it was in
// front the next live dialog comes back. So whenever the last live dialog goes,
// onDialogsClosed is raised, once.
class DialogController : public engine::Component {
 public:
  // The controller of the running scene, set at its creation.
  static inline DialogController* instance = nullptr;

  // The dialog in front.
  engine::Ref<Dialog> current;
  // Template of each dialog type, indexed by the type's number; the scene fills in
  // those it uses.
  std::array<engine::Template, kDialogTypeCount> baseDialogs;

  // After every show.
  engine::Event<> onDialogsOpened;
  // When the last open dialog has closed.
  engine::Event<> onDialogsClosed;
  // The back key was pressed while no dialog was open: the scene's own back action
  // (leave the level, ask to quit) hangs here.
  engine::Event<> onBackWithoutDialog;

  // Every dialog shown and not yet closed, newest last.
  const std::vector<engine::Ref<Dialog>>& dialogs() const { return dialogs_; }

  // A new, unshown dialog of the type, or null (logged) when the scene has no template
  // for it.
  Dialog* GetDialog(DialogType type);
  void ShowDialog(Dialog* dialog, DialogShow option = DialogShow::REPLACE_CURRENT);
  void ShowDialog(DialogType type, DialogShow option = DialogShow::REPLACE_CURRENT);
  // For buttons configured with a bare number: never over another dialog.
  void ShowDialog(int typeNumber);
  // A title or content left empty (nullopt) keeps the template's text.
  void ShowYesNoDialog(const std::optional<std::string>& title, const std::optional<std::string>& content,
                       std::function<void()> onYesListener, std::function<void()> onNoListener,
                       DialogShow option = DialogShow::REPLACE_CURRENT);
  void ShowOkDialog(const std::optional<std::string>& title, const std::optional<std::string>& content,
                    std::function<void()> onOkListener, DialogShow option = DialogShow::REPLACE_CURRENT);

  void CloseCurrentDialog();
  void CloseDialog(DialogType type);
  bool IsDialogShowing() const;
  bool IsDialogShowing(DialogType type) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class Dialog;

  // A dialog finished closing, or died without closing.
  void OnOneDialogClosed(Dialog& closing);
  // Whether the dialog can still be shown: alive and not closing.
  static bool IsLive(const engine::Ref<Dialog>& dialog);
  bool IsOnStack(const Dialog& dialog) const;
  void RemoveFromStack(const Dialog& dialog);
  // Drops whatever on the stack can no longer be shown, then brings back the top one or,
  // with none left, tells that all dialogs have closed.
  void ShowTopOrFinish();

  std::vector<engine::Ref<Dialog>> dialogs_;
};

}  // namespace zindra
