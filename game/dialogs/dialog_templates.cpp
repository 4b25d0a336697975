/*
 * Ties template names to the functions that build each dialog, and dialog types to those names.
 * Register stores the builders, which run later on the root object they are given: each adds its
 * dialog component, builds the frame around it, then binds the buttons. UseGenericDialogs only
 * writes names into the controller, and leaves the promotion and toast templates for others to
 * pick.
 */
#include "game/dialogs/dialog_templates.h"

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_frame.h"
#include "game/dialogs/dialog_ok.h"
#include "game/dialogs/dialog_promote_quit_template.h"
#include "game/dialogs/dialog_quit_game.h"
#include "game/dialogs/dialog_rate.h"
#include "game/dialogs/dialog_yes_no.h"
#include "game/dialogs/toast_template.h"

namespace zindra::DialogTemplates {

namespace {

using engine::ButtonStyle;

// Filled by position in Register, so the order matters: swapping yes and no would still compile
// but exchange the labels. Omitted styles give a Primary yes and a Neutral no.
struct YesNoTexts {
  DialogLook look;
  std::string yes, no;
  ButtonStyle yesStyle = ButtonStyle::Primary, noStyle = ButtonStyle::Neutral;
};

// T decides which component is created. The buttons are bound to YesNoDialog's handlers, but these
// are virtual, so a RateDialog still gets its own overrides.
template <class T>
void BuildYesNo(engine::GameObject& root, const YesNoTexts& texts) {
  T& dialog = root.AddComponent<T>();
  DialogFrame frame = BuildDialogFrame(root, dialog, texts.look);
  // "No" on the left, the way the player reads toward the action.
  AddDialogButtons(frame, {{texts.no, texts.noStyle, OnDialog<YesNoDialog>(dialog, &YesNoDialog::OnNoClick)},
                           {texts.yes, texts.yesStyle, OnDialog<YesNoDialog>(dialog, &YesNoDialog::OnYesClick)}});
}

void BuildOk(engine::GameObject& root) {
  // Added before the frame is built, since BuildDialogFrame expects the root to carry the dialog
  // already.
  OkDialog& dialog = root.AddComponent<OkDialog>();
  DialogFrame frame = BuildDialogFrame(root, dialog, {{560, 420}, "Notice", ""});
  AddDialogButtons(frame, {{"OK", ButtonStyle::Primary, OnDialog<OkDialog>(dialog, &OkDialog::OnOkClick)}});
}

}  // namespace

void Register() {
  engine::Templates::Register(kYesNo, [](engine::GameObject& root) {
    BuildYesNo<YesNoDialog>(root, {{{600, 440}, "Are you sure?", ""}, "Yes", "No"});
  });
  engine::Templates::Register(kQuitGame, [](engine::GameObject& root) {
    BuildYesNo<QuitGameDialog>(root, {{{600, 440}, "Leaving already?", "Do you really want to quit the game?"},
                                      "Quit",
                                      "Stay",
                                      ButtonStyle::Danger,
                                      ButtonStyle::Secondary});
  });
  engine::Templates::Register(kRate, [](engine::GameObject& root) {
    BuildYesNo<RateDialog>(
        root, {{{620, 460}, "Enjoying Zindra?", "A quick rating in the store helps the garden grow!"}, "Rate", "Later"});
  });
  engine::Templates::Register(kPromoteQuit, BuildPromoteQuit);
  engine::Templates::Register(kOk, BuildOk);
  engine::Templates::Register(kToast, BuildToast);
}

void UseGenericDialogs(DialogController& controller) {
  // The enum value is the slot index, so Rate fills slot 9. Types not set here keep their entries,
  // while a scene's own choice for these four must be made afterwards or it is overwritten.
  auto set = [&](DialogType type, const char* name) { controller.baseDialogs[static_cast<size_t>(type)] = {name}; };
  set(DialogType::QuitGame, kQuitGame);
  set(DialogType::YesNo, kYesNo);
  set(DialogType::Ok, kOk);
  set(DialogType::Rate, kRate);
}

}  // namespace zindra::DialogTemplates
