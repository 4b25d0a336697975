#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_image.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_frame.h"
#include "game/dialogs/dialog_layer.h"
#include "game/dialogs/dialog_overlay.h"
#include "game/dialogs/dialog_templates.h"
#include "game/dialogs/toast.h"

namespace zindra::testing {

// A scene with the dialog layer, the generic dialogs, and plain dialogs standing in for
// the level ones (pause, shop, complete) so every type the tests name can be made.
class DialogFixture : public ::testing::Test {
 public:
  DialogFixture() {
    DialogTemplates::Register();
    for (const char* name : {"TestPause", "TestShop", "TestComplete"})
      engine::Templates::Register(name, [](engine::GameObject& root) {
        Dialog& dialog = root.AddComponent<Dialog>();
        BuildDialogFrame(root, dialog, {{560, 400}, "Plain", ""});
      });
    layer = MakeDialogLayer(e.scene());
    controller().baseDialogs[static_cast<size_t>(DialogType::Pause)] = {"TestPause"};
    controller().baseDialogs[static_cast<size_t>(DialogType::Shop)] = {"TestShop"};
    controller().baseDialogs[static_cast<size_t>(DialogType::Complete)] = {"TestComplete"};
    controller().onDialogsOpened.Subscribe([this] { ++opened; });
    controller().onDialogsClosed.Subscribe([this] { ++closed; });
    Frame();
  }

  DialogController& controller() { return *layer.controller; }
  DialogOverlay& overlay() { return *layer.overlay; }
  Toast& toast() { return *layer.toast; }
  bool OverlayImageOn() { return overlay().overlay->enabled(); }

  // A new dialog of the type, shown with the option.
  engine::Ref<Dialog> Open(DialogType type, DialogShow option = DialogShow::REPLACE_CURRENT) {
    Dialog* dialog = controller().GetDialog(type);
    controller().ShowDialog(dialog, option);
    return dialog;
  }

  void Frame() { e.Iterate(engine::Engine::kHeadlessFrame); }
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += static_cast<float>(engine::Engine::kHeadlessFrame)) Frame();
  }
  // Long enough for any opening or closing animation, the close delay and the dim's fade.
  void Settle() { Step(0.6f); }
  void PressBack() {
    e.input().PushKeyDown(engine::Key::Back);
    Frame();
    e.input().PushKeyUp(engine::Key::Back);
    Frame();
  }

  static bool Active(const engine::Ref<Dialog>& d) { return d && d->gameObject().activeSelf(); }

  engine::Engine e;
  DialogLayer layer;
  int opened = 0, closed = 0;
};

}  // namespace zindra::testing
