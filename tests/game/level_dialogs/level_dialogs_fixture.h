#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_layer.h"
#include "game/dialogs/dialog_templates.h"
#include "game/dialogs/toast.h"
#include "game/level/main_controller.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/progress/currency_controller.h"
#include "game/services/ads_controller.h"
#include "tests/support/fake_ad_network.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra::testing {

// A game scene (index 2) with the dialog layer, the level dialogs and a bare level
// controller, beside a map scene (index 1) that only counts how often it was opened.
class LevelDialogsFixture : public ::testing::Test {
 public:
  static constexpr int kMap = 1, kGame = 2;

  LevelDialogsFixture() {
    GameState::Reset();
    DialogTemplates::Register();
    LevelDialogTemplates::Register();
    e.RegisterScene(kMap, "Map", [this](engine::Scene&) { ++mapLoads; });
    e.RegisterScene(kGame, "Game", [this](engine::Scene& scene) {
      ++gameLoads;
      DialogLayer layer = MakeDialogLayer(scene);
      LevelDialogTemplates::UseLevelDialogs(*layer.controller);
      scene.CreateObject("MainController").AddComponent<MainController>();
      // Kept through scene loads; a second one removes itself.
      scene.CreateObject("Ads").AddComponent<AdsController>();
    });
    e.LoadSceneImmediately(kGame);
    Frame();
  }
  ~LevelDialogsFixture() override { GameState::Reset(); }

  DialogController& controller() { return *DialogController::instance; }
  MainController& level() { return *MainController::instance; }

  // A new dialog of the type, shown in front, as its kind.
  template <class T>
  T& Open(DialogType type, DialogShow option = DialogShow::REPLACE_CURRENT) {
    Dialog* dialog = controller().GetDialog(type);
    EXPECT_NE(dynamic_cast<T*>(dialog), nullptr);
    controller().ShowDialog(dialog, option);
    return dynamic_cast<T&>(*dialog);
  }
  template <class T>
  T* Front() {
    return dynamic_cast<T*>(controller().current.get());
  }

  void Frame() { e.Iterate(engine::Engine::kHeadlessFrame); }
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += static_cast<float>(engine::Engine::kHeadlessFrame)) Frame();
  }
  // Long enough for any opening or closing animation and the pause delay.
  void Settle() { Step(0.7f); }
  void PressBack() {
    e.input().PushKeyDown(engine::Key::Back);
    Frame();
    e.input().PushKeyUp(engine::Key::Back);
    Frame();
  }

  // Whether the toast shows the message or has it waiting.
  static bool Said(const std::string& message) {
    Toast* toast = Toast::instance;
    if (!toast) return false;
    if (toast->isShowing && toast->messageTransform &&
        toast->messageTransform->GetComponent<engine::Text>()->text == message)
      return true;
    for (const Toast::Message& waiting : toast->queue)
      if (waiting.msg == message) return true;
    return false;
  }
  static int BuyRubi() { return engine::SettingsStore::Current().GetInt("buyrubi", 0); }

  TempSettings settings;
  engine::Engine e;
  FakeAdNetwork ads;
  int mapLoads = 0, gameLoads = 0;
};

}  // namespace zindra::testing
