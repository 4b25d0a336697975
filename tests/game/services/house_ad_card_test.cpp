/*
 * Checks the full-screen card the game shows in place of a network ad: its countdown, its buttons,
 * what it keeps from the game beneath it and what it reports to its opener. A test opens a card
 * with three callbacks, steps real time, closes it by button, back key or Close(), and reads the
 * reports from Heard. One static pointer names the card that is up, so a test must close its card
 * before another can open. The card also stops the game's time scale while it shows, and it
 * survives a scene load.
 */
#include "game/services/house_ad_card.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/open_address.h"
#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/c_utils.h"
#include "game/progress/store_links.h"
#include "tests/game/dialogs/dialog_fixture.h"
#include "tests/support/temp_folder.h"

namespace zindra {
namespace {

using Kind = HouseAdCardOptions::Kind;

// What the card told whoever opened it.
struct Heard {
  // Each close adds an entry, true when the countdown had finished, so the length of the list also
  // shows a double report.
  int shown = 0, clicked = 0;
  std::vector<bool> closed;
};

// Counts presses that reach the board under every canvas.
class BoardPress : public engine::Component {
 public:
  void OnPointerDown() override { ++presses; }
  int presses = 0;
};

class HouseAdCardTest : public testing::DialogFixture {
 protected:
  HouseAdCardTest() {
    // Counts the back presses that reach the scene because no dialog took them.
    controller().onBackWithoutDialog.Subscribe([this] { ++sceneBacks; });
  }
  // A failed assert can leave a card up. It is closed here because the static pointer would block
  // the next test's card and its callbacks point into this fixture.
  ~HouseAdCardTest() override {
    if (HouseAdCard::showing) HouseAdCard::showing->Close();
  }

  HouseAdCard* OpenCard(Kind kind, float seconds = 5, std::optional<Promote> promotion = std::nullopt) {
    HouseAdCardOptions options;
    options.kind = kind;
    options.seconds = seconds;
    options.promotion = std::move(promotion);
    // The callbacks go in the order shown, clicked, closed. The frame afterwards lets the new card
    // appear before the test looks at it.
    HouseAdCard* card = HouseAdCard::Open(options, {[this] { ++heard.shown; }, [this] { ++heard.clicked; },
                                                    [this](bool watched) { heard.closed.push_back(watched); }});
    Frame();
    return card;
  }
  // The Ref covers a button that is gone, and activeInHierarchy one that is hidden through a
  // parent.
  static bool Shows(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
  }
  static std::string LabelOf(const engine::Button& button) {
    return button.gameObject().GetComponentInChildren<engine::Text>()->text;
  }
  // Goes through the real input, so the topmost thing at that point gets the press, which calling
  // Click() on a button would not test. Down and up come in separate frames, like a real tap.
  void TapScreenCentre() {
    const engine::Vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    e.input().PushPointerDown(centre);
    Frame();
    e.input().PushPointerUp(centre);
    Frame();
  }

  Heard heard;
  int sceneBacks = 0;
};

TEST_F(HouseAdCardTest, TheGameStandsStillUnderTheCardWhichRunsOnRealTime) {
  // Half speed and not 1, so the check after closing shows that the card restores the scale it
  // found.
  engine::Time::timeScale = 0.5f;
  HouseAdCard* card = OpenCard(Kind::Rewarded, 5);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(HouseAdCard::showing, card);
  EXPECT_EQ(heard.shown, 1);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_EQ(card->look().countdown->text, "Reward in 5");
  // The time scale is 0 here, so the drop from 5 to 3 can come from real time alone.
  Step(2);
  EXPECT_NEAR(card->secondsLeft(), 3, 0.05f);
  EXPECT_EQ(card->look().countdown->text, "Reward in 3");
  EXPECT_EQ(heard.shown, 1);

  card->Close();
  EXPECT_EQ(engine::Time::timeScale, 0.5f);
  EXPECT_EQ(HouseAdCard::showing, nullptr);
  // The scale is global and would slow down the tests that follow.
  engine::Time::timeScale = 1;
}

TEST_F(HouseAdCardTest, ARewardedCardReportsWhetherItsCountdownFinishedExactlyOnce) {
  struct Case {
    const char* name;
    float watchSeconds;
    // How the player closes it.
    void (*close)(HouseAdCardTest&, HouseAdCard&);
    bool watchedToEnd;
  };
  const Case cases[] = {
      {"cross early", 2, [](HouseAdCardTest&, HouseAdCard& c) { c.look().close->Click(); }, false},
      {"back key early", 2, [](HouseAdCardTest& t, HouseAdCard&) { t.PressBack(); }, false},
      {"collect", 5.2f, [](HouseAdCardTest&, HouseAdCard& c) { c.look().finish->Click(); }, true},
      {"cross at the end", 5.2f, [](HouseAdCardTest&, HouseAdCard& c) { c.look().close->Click(); }, true},
      {"back key at the end", 5.2f, [](HouseAdCardTest& t, HouseAdCard&) { t.PressBack(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard = {};
    // The card destroys itself on closing, and the Ref makes the check before the second Close()
    // possible.
    engine::Ref<HouseAdCard> card = OpenCard(Kind::Rewarded, 5);
    ASSERT_TRUE(card);
    EXPECT_TRUE(Shows(card->look().close)) << "a rewarded card can always be closed";
    Step(c.watchSeconds);
    EXPECT_EQ(Shows(card->look().finish), c.watchedToEnd);
    EXPECT_EQ(card->look().note->text, c.watchedToEnd ? "Reward earned!" : "Close now and the reward is lost");
    EXPECT_TRUE(heard.closed.empty()) << "it waits for the player";
    c.close(*this, *card);
    if (card) card->Close();  // a second close is no second report
    Settle();
    EXPECT_EQ(heard.closed, std::vector<bool>{c.watchedToEnd});
    EXPECT_FALSE(card) << "the card destroys itself";
    EXPECT_EQ(HouseAdCard::showing, nullptr);
  }
}

TEST_F(HouseAdCardTest, SkipAndTheCrossAppearOnlyAfterTheCountdown) {
  struct Case {
    Kind kind;
    const char* finish;
  };
  for (Case c : {Case{Kind::Interstitial, "Skip"}, Case{Kind::AppOpen, "Continue to game"}}) {
    SCOPED_TRACE(c.finish);
    heard = {};
    engine::Ref<HouseAdCard> card = OpenCard(c.kind, 3);
    EXPECT_EQ(card->look().countdown->text, "Skip in 3");
    // Half a second of the 3 is still left, so both buttons are hidden and the back key is
    // swallowed. The 0.6 s that follow bring it to 3.1 s.
    Step(2.5f);
    EXPECT_FALSE(Shows(card->look().finish));
    EXPECT_FALSE(Shows(card->look().close));
    PressBack();
    EXPECT_TRUE(card) << "the back key cannot skip before the countdown ends";
    Step(0.6f);
    ASSERT_TRUE(Shows(card->look().finish));
    EXPECT_TRUE(Shows(card->look().close));
    EXPECT_EQ(LabelOf(*card->look().finish), c.finish);
    card->look().finish->Click();
    Frame();
    EXPECT_EQ(heard.closed, std::vector<bool>{true});
    EXPECT_FALSE(card);
  }
  // Covers the early back press of both kinds: the card ignored the key but did not pass it on.
  EXPECT_EQ(sceneBacks, 0);
}

TEST_F(HouseAdCardTest, TheBackKeyIsTheCardsAloneWhileItIsUp) {
  auto dialog = Open(DialogType::YesNo);
  Settle();
  OpenCard(Kind::Rewarded, 5);
  PressBack();
  // The key closed the card 5 s early, hence false, and the dialog below stayed open.
  EXPECT_EQ(heard.closed, std::vector<bool>{false});
  EXPECT_TRUE(controller().IsDialogShowing()) << "the dialog under the card kept the key from reaching it";
  EXPECT_TRUE(dialog);

  // With the dialog gone, a back press would normally reach the scene, so the second half can show
  // that the card stops that too.
  dialog->Close();
  Settle();
  OpenCard(Kind::Interstitial, 3);
  PressBack();
  EXPECT_EQ(sceneBacks, 0) << "nor does the scene hear it";
  // The one opened dialog is the yes/no dialog from the start of the test.
  EXPECT_EQ(opened, 1) << "no dialog opened for it";
}

TEST_F(HouseAdCardTest, TapsOnTheCardReachNothingUnderIt) {
  engine::Canvas& under = engine::Ui::MakeCanvas(e.scene(), "Under", 950);
  engine::Button& button = engine::Ui::MakeButton(under.transform(), "Under");
  // Stretched over its whole canvas, and the collider below is just as generous, so a tap in the
  // centre would hit both if the card let it through.
  button.GetComponent<engine::RectTransform>()->Stretch();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  engine::GameObject& board = e.scene().CreateObject("Board");
  board.AddComponent<engine::BoxCollider>(engine::Vec2{5000, 5000});
  BoardPress& press = board.AddComponent<BoardPress>();
  Frame();

  HouseAdCard* card = OpenCard(Kind::Rewarded, 5);
  TapScreenCentre();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(press.presses, 0);
  EXPECT_TRUE(heard.closed.empty());

  card->Close();
  Settle();
  TapScreenCentre();
  // This also proves the zero above: the same tap does hit the button when no card is in the way.
  EXPECT_EQ(clicks, 1) << "the button works again once the card has gone";
}

TEST_F(HouseAdCardTest, OnlyOneCardIsUpAtATime) {
  HouseAdCard* first = OpenCard(Kind::Rewarded);
  // The second card is refused with null. It neither replaces the first one nor waits for its
  // turn.
  EXPECT_EQ(HouseAdCard::Open({}, {}), nullptr);
  EXPECT_EQ(HouseAdCard::showing, first);
  first->Close();
  Frame();
  EXPECT_NE(OpenCard(Kind::AppOpen), nullptr);
}

TEST_F(HouseAdCardTest, APromotionShowsItsCachedPictureOrElseTheGame) {
  // An empty cache folder of the test's own, so the first card cannot find a picture left by an
  // earlier run.
  testing::TempFolder cache("zindra-house-ad");
  CUtils::SetCacheFolder(cache.path().string());
  // Addresses are noted down and not opened, so no browser starts during the test.
  engine::SetOpenAddressRecordOnly(true);
  engine::ClearRecordedOpenedAddresses();
  Promote promotion;
  promotion.package = "com.example.lanterns";
  promotion.featureUrl = "https://example.com/pictures/marble-garden.png";
  promotion.message = "Roll marbles through the moonlit maze";

  HouseAdCard* card = OpenCard(Kind::Interstitial, 3, promotion);
  ASSERT_NE(card, nullptr) << "no cached picture still makes a card";
  EXPECT_FALSE(card->showsPromotion());
  EXPECT_EQ(LabelOf(*card->look().action), "Play");
  card->look().action->Click();
  EXPECT_EQ(heard.clicked, 1);
  EXPECT_TRUE(engine::RecordedOpenedAddresses().empty()) << "the game's own showcase opens no store";
  EXPECT_EQ(HouseAdCard::showing, card) << "and stays up";
  card->Close();
  Frame();

  // Puts the picture where the cache keeps this address, so the card finds it without any
  // download.
  std::filesystem::copy_file(std::filesystem::path(ZINDRA_ASSETS_DIR) / "remote-sample/v1/pictures/marble-garden.png",
                             CUtils::GetLocalPath(promotion.featureUrl));
  card = OpenCard(Kind::Interstitial, 3, promotion);
  EXPECT_TRUE(card->showsPromotion());
  EXPECT_EQ(LabelOf(*card->look().action), "Install");
  card->look().action->Click();
  // The count carries on from the first card, since heard is not cleared in between.
  EXPECT_EQ(heard.clicked, 2);
  EXPECT_EQ(engine::RecordedOpenedAddresses(),
            std::vector<std::string>{std::string(StoreLinks::kPackagePagePrefix) + promotion.package});
  card->Close();
  Frame();
  // The folder setting is global, and the temporary folder goes away when the test ends.
  CUtils::SetCacheFolder("");
  engine::ClearRecordedOpenedAddresses();
}

TEST(HouseAdCardSceneTest, TheCardOutlivesASceneLoad) {
  engine::Engine e;
  for (int index : {0, 1})
    e.RegisterScene(index, "scene" + std::to_string(index),
                    [](engine::Scene& scene) { scene.CreateObject("SceneObject"); });
  e.LoadSceneImmediately(0);
  std::vector<bool> closed;
  // Just one second of countdown, so it ends within the 90 frames run below.
  engine::Ref<HouseAdCard> card =
      HouseAdCard::Open({Kind::Rewarded, 1, std::nullopt}, {{}, {}, [&](bool watched) { closed.push_back(watched); }});
  // The load is asked for while the card is up. An object that belonged to the old scene would go
  // with it, but the card has to stay and keep counting.
  e.LoadScene(1);
  for (int i = 0; i < 90; ++i) e.Iterate(engine::Engine::kHeadlessFrame);
  ASSERT_TRUE(card);
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_TRUE(card->countdownFinished()) << "it went on counting through the load";
  card->Close();
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(closed, std::vector<bool>{true});
}

// No engine exists in this test, so there is nowhere to put a card and Open() answers null.
TEST(HouseAdCardSceneTest, NoEngineNoCard) { EXPECT_EQ(HouseAdCard::Open({}, {}), nullptr); }

}  // namespace
}  // namespace zindra
