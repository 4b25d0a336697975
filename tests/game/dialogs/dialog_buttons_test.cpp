/*
 * Clicks the buttons that open dialogs or replay the level, and answers the rate and quit
 * questions, then checks the dialog stack, the stored answers and the engine's quit flag. The
 * fixture's tests share one way of working: open or click, settle, then look at the controller.
 * The replay test builds its own engine instead, because a reload discards the scene that a
 * fixture would hold on to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/open_address.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/dialogs/dialog_rate.h"
#include "game/level_dialogs/button_pause.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/pref_keys.h"
#include "game/ui/button_open_dialog.h"
#include "game/ui/button_replay.h"
#include "tests/game/dialogs/dialog_fixture.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using Show = DialogShow;

class DialogButtonsTest : public testing::DialogFixture {
 protected:
  // The engine button is added before T so that T can find it on its object, and a frame runs so
  // that both have started before the first click.
  template <class T>
  T& MakeButton() {
    auto& object = e.scene().CreateObject("button");
    object.AddComponent<engine::Button>();
    T& button = object.AddComponent<T>();
    Frame();
    return button;
  }
  static void Click(engine::Component& button) { button.GetComponent<engine::Button>()->Click(); }
};

TEST_F(DialogButtonsTest, DialogButtonsOpenTheirDialogTheirWay) {
  auto& stacker = MakeButton<ButtonOpenDialog>();
  stacker.dialogType = DialogType::Shop;
  stacker.dialogShow = Show::STACK;
  auto& pause = MakeButton<ButtonPause>();

  Click(pause);
  // Kept to tell this dialog from the second pause dialog, which has the same type.
  engine::Ref<Dialog> paused = controller().current;
  EXPECT_TRUE(controller().IsDialogShowing(DialogType::Pause));
  Settle();
  Click(stacker);
  Settle();
  EXPECT_TRUE(controller().IsDialogShowing(DialogType::Shop));
  EXPECT_FALSE(Active(paused)) << "stacked under the shop";

  Click(pause);
  Settle();
  EXPECT_TRUE(controller().IsDialogShowing(DialogType::Pause));
  EXPECT_FALSE(controller().current == paused) << "a new pause dialog replaced the shop";
  // The first pause dialog is still stacked and the new one took the shop's place, so the count
  // stays at two.
  EXPECT_EQ(controller().dialogs().size(), 2u);
}

TEST_F(DialogButtonsTest, RateAnswersAreRemembered) {
  testing::TempSettings settings;
  engine::SetOpenAddressRecordOnly(true);
  engine::ClearRecordedOpenedAddresses();

  auto yes = Open(DialogType::Rate);
  Settle();
  // The cast to a reference throws when the controller made another kind of dialog, so a wrong
  // template cannot pass unnoticed.
  dynamic_cast<RateDialog&>(*yes).OnYesClick();
  EXPECT_TRUE(CPlayerPrefs::GetBool(PrefKeys::RATE_GAME));
  EXPECT_EQ(engine::RecordedOpenedAddresses().size(), 1u);
  Settle();

  // The starting value is pinned at zero, so the later positive time can only come from the No
  // answers.
  EXPECT_EQ(Corvane::UtilsProgress::GetAskRateTime(), 0);
  auto no = Open(DialogType::Rate);
  Settle();
  dynamic_cast<RateDialog&>(*no).OnNoClick();
  // A second tap arrives before the dialog has gone; the single recorded address is still the one
  // from Yes.
  dynamic_cast<RateDialog&>(*no).OnNoClick();
  EXPECT_GT(Corvane::UtilsProgress::GetAskRateTime(), 0);
  EXPECT_EQ(engine::RecordedOpenedAddresses().size(), 1u);
  Settle();
  EXPECT_FALSE(controller().IsDialogShowing());
  // The record-only switch is global and would otherwise carry over into later tests.
  engine::SetOpenAddressRecordOnly(false);
}

TEST_F(DialogButtonsTest, QuitAsksBeforeEndingTheGame) {
  auto no = Open(DialogType::QuitGame);
  Settle();
  dynamic_cast<YesNoDialog&>(*no).OnNoClick();
  Settle();
  EXPECT_FALSE(e.quitRequested());
  auto yes = Open(DialogType::QuitGame);
  Settle();
  dynamic_cast<YesNoDialog&>(*yes).OnYesClick();
  EXPECT_TRUE(e.quitRequested());
}

// The replay button reloads the running scene, so it gets a registered scene of its own.
TEST(DialogReplayButton, ReplaysAtOnceOrAfterAStackedQuestion) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    engine::Engine e;
    DialogTemplates::Register();
    int builds = 0;
    // The builder runs on every load of the scene, so `builds` is 1 after the first load and 2
    // after a replay.
    e.RegisterScene(2, "Game", [&](engine::Scene& scene) {
      ++builds;
      DialogLayer layer = MakeDialogLayer(scene);
      layer.controller->baseDialogs[static_cast<size_t>(DialogType::Pause)] = {DialogTemplates::kOk};
      auto& object = scene.CreateObject("replay");
      object.AddComponent<engine::Button>();
      object.AddComponent<ButtonReplay>().showConfirmDialog = confirm;
    });
    e.LoadSceneImmediately(2);
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) e.Iterate(engine::Engine::kHeadlessFrame);
    };
    step(1);
    // This controller belongs to the first build of the scene and must not be used once the replay
    // has reloaded it.
    DialogController& controller = *DialogController::instance;
    controller.ShowDialog(DialogType::Pause);
    step(30);
    engine::Ref<Dialog> pause = controller.current;

    e.scene().Find("replay")->GetComponent<engine::Button>()->Click();
    step(1);
    if (confirm) {
      EXPECT_EQ(builds, 1);
      auto* question = dynamic_cast<YesNoDialog*>(controller.current.get());
      ASSERT_NE(question, nullptr);
      EXPECT_EQ(question->message->GetComponent<engine::Text>()->text, "Do you want to replay the game ?");
      EXPECT_EQ(question->title->GetComponent<engine::Text>()->text, "Are you sure?");
      EXPECT_FALSE(pause->gameObject().activeSelf()) << "the question is stacked over the open dialog";
      // Half a second lets the question finish opening before it is answered.
      step(30);
      question->OnYesClick();
      step(1);
    }
    EXPECT_EQ(builds, 2);
  }
}

}  // namespace
}  // namespace zindra
