/*
 * Drives the ads controller through a fake ad network and reads the outcome from the ruby balance,
 * the game state, the front dialog and the number of loads still waiting. A test usually opens a
 * dialog, lets the network fill a load with an ad, presses the dialog's video button and then ends
 * the ad as watched, closed early or failed. The ad's report comes from outside the main thread,
 * so its effect is looked for after the next Frame(). Balance, game state and clock are shared
 * statics, which is why tests set them first and put some of them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/level_dialogs/video_back.h"
#include "game/progress/c_utils.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/services/ads_controller.h"
#include "game/services/rewarded_button.h"
#include "game/ui/tab_behaviour.h"
#include "tests/game/level_dialogs/level_dialogs_fixture.h"

namespace zindra {
namespace {

using Ad = testing::FakeAdNetwork::Ad;

class AdsControllerTest : public testing::LevelDialogsFixture {
 protected:
  AdsControllerTest() {
    // The lambda reads the member at each call, so a test moves time by adding seconds to now and
    // never has to wait.
    CUtils::SetClock([this] { return now; });
    LevelController::SetUnlockLevel(5);
  }
  // The installed clock points into this fixture, so it has to be taken out before the fixture's
  // memory goes.
  ~AdsControllerTest() override { CUtils::SetClock(nullptr); }

  AdsController& ads_() { return *AdsController::Instance; }

  // A continue offer that has paused play, with a rewarded video ready for it.
  VideoBack& OfferWithVideo(std::shared_ptr<Ad>& video) {
    // The offer opens before the fill, and Settle() then lets its button notice the ready video.
    // The ad handed back through the parameter is the one the test later watches, closes or fails.
    VideoBack& offer = Open<VideoBack>(DialogType::PromoteQuit);
    video = ads.Fill(AdFormat::Rewarded);
    Settle();
    return offer;
  }
  ShopDialog& RubiesShop() {
    auto& shop = Open<ShopDialog>(DialogType::Shop);
    shop.tabs()->SetCurrentTab(ShopDialog::kRubiesTab);
    Settle();
    return shop;
  }

  // In seconds, like the hour and away times added to it further down.
  double now = 1'000'000;
};

TEST_F(AdsControllerTest, StartLoadsEveryFormatAndHidesTheBanner) {
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::AppOpen})
    EXPECT_GE(ads.Waiting(format), 1) << AdFormatName(format);
  // An assert and not an expect, because the next lines go through this pointer.
  ASSERT_NE(ads.banner, nullptr);
  EXPECT_FALSE(ads.banner->visible);
  ads_().ShowBanner();
  Open<VideoBack>(DialogType::PromoteQuit).ClosePopUp();
  Settle();
  EXPECT_FALSE(ads.banner->visible) << "a closed dialog hides the banner";
}

TEST_F(AdsControllerTest, AWatchedContinueVideoRollsTheChainsBackOnTheMainThread) {
  CurrencyController::SetBalance(3);
  std::shared_ptr<Ad> video;
  VideoBack& offer = OfferWithVideo(video);
  // The offer destroys itself during the test. The Ref then reads as false, where the plain
  // reference would dangle.
  engine::Ref<VideoBack> offerRef = &offer;
  auto* button = RewardedButton::instance;
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->button->IsInteractable());
  EXPECT_EQ(button->label->text, "Watch a video");

  offer.WatchVideo();
  ASSERT_TRUE(video->shown);
  video->Watch();
  // Watch() has already reported the reward here, but the offer is still up and play still paused.
  // The controller holds the result until the frame below.
  EXPECT_TRUE(offerRef && GameState::pauseGame) << "nothing changes off the main thread";
  Frame();
  EXPECT_FALSE(GameState::pauseGame);
  EXPECT_TRUE(GameState::IsBackwarding());
  Settle();
  EXPECT_FALSE(offerRef) << "the offer closed";
  // The balance starts at 3 and must still be 3: a continue video pays with the rollback and not
  // with the 10 rubies a shop video brings.
  EXPECT_EQ(CurrencyController::GetBalance(), 3) << "a continue costs nothing and credits nothing";
  EXPECT_FALSE(engine::SettingsStore::Current().HasKey("videoclick"));
  EXPECT_GE(ads.Waiting(AdFormat::Rewarded), 1) << "a used video is replaced at once";
}

TEST_F(AdsControllerTest, AShopVideoCreditsExactlyTenAndSaysSo) {
  CurrencyController::SetBalance(4);
  int credited = 0;
  // The event is static and the lambda refers to a local, so the token is needed to unsubscribe
  // before the test returns.
  auto token = CurrencyController::onBallanceIncreased.Subscribe([&](int amount) { credited += amount; });
  ShopDialog& shop = RubiesShop();
  std::shared_ptr<Ad> video = ads.Fill(AdFormat::Rewarded);
  Frame();
  shop.VideoCoin();
  // The network claims 25, yet the balance goes from 4 to 14, since the controller credits its own
  // kVideoRubies.
  video->Watch(25);
  Frame();
  CurrencyController::onBallanceIncreased.Unsubscribe(token);
  EXPECT_EQ(CurrencyController::GetBalance(), 14);
  EXPECT_EQ(credited, AdsController::kVideoRubies) << "the network's own amount is not used";
  EXPECT_EQ(Front<ShopDialog>(), &shop) << "the shop stays open";
}

TEST_F(AdsControllerTest, WithNoVideoReadyAPressOnlyClicks) {
  // This fails the load that was requested at start. Opening the offer asks for another one, which
  // is why a second failure follows after the frame.
  ads.FailLoads(AdFormat::Rewarded, "No fill.");
  CurrencyController::SetBalance(3);
  VideoBack& offer = Open<VideoBack>(DialogType::PromoteQuit);
  Frame();  // its video button asks for a video
  ads.FailLoads(AdFormat::Rewarded, "No fill.");
  Settle();
  RewardedButton& button = *RewardedButton::instance;
  EXPECT_FALSE(button.button->IsInteractable());
  EXPECT_EQ(button.label->text, "No video");
  EXPECT_EQ(ads.Waiting(AdFormat::Rewarded), 0) << "a failed load waits for the next request";

  // The method is called directly, past the disabled button, so the controller itself has to cope
  // with having no ad: the offer stays, play stays paused and the balance keeps its 3.
  offer.WatchVideo();
  Settle();
  EXPECT_EQ(Front<VideoBack>(), &offer);
  EXPECT_TRUE(GameState::pauseGame);
  EXPECT_FALSE(GameState::IsBackwarding());
  EXPECT_EQ(CurrencyController::GetBalance(), 3);
}

// A continue video that ends without its reward must leave nothing that turns a later
// video into a continue: that one credits its rubies, and no level is asked to roll back.
TEST_F(AdsControllerTest, AnUnrewardedContinueVideoLeavesNothingForTheNextVideo) {
  struct Case {
    const char* name;
    void (*end)(Ad&);
  };
  const Case cases[] = {
      {"closed early", [](Ad& ad) { ad.CloseEarly(); }},
      {"failed to show", [](Ad& ad) { ad.FailToShow("The ad could not be shown."); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a newly loaded level, so nothing the first ending did to the scene can
    // affect the second.
    e.LoadSceneImmediately(kGame);
    // From zero, the final balance equals exactly one video's rubies. A leftover continue would
    // leave it at 0 and start a rollback instead.
    CurrencyController::SetBalance(0);
    std::shared_ptr<Ad> video;
    VideoBack& offer = OfferWithVideo(video);
    offer.WatchVideo();
    c.end(*video);
    Frame();
    EXPECT_EQ(Front<VideoBack>(), &offer) << "the offer stays up";
    // Declining the offer leads on to the complete dialog, so the shop video below runs with no
    // offer up to take its reward.
    offer.DongOver();
    Settle();
    ASSERT_NE(Front<CompleteDialog>(), nullptr);

    ShopDialog& shop = RubiesShop();
    std::shared_ptr<Ad> shopVideo = ads.Fill(AdFormat::Rewarded);
    Frame();
    shop.VideoCoin();
    ASSERT_TRUE(shopVideo->shown);
    shopVideo->Watch();
    Frame();
    EXPECT_EQ(CurrencyController::GetBalance(), AdsController::kVideoRubies);
    EXPECT_FALSE(GameState::IsBackwarding());
    EXPECT_EQ(Front<ShopDialog>(), &shop);
    shop.DongShop();
    Settle();
    // The game state is static and outlives the scene, so it is reset before the next case.
    GameState::Reset();
  }
}

// The reward of a continue video whose offer or level went away meanwhile is not lost.
TEST_F(AdsControllerTest, AContinueRewardWithItsTargetGoneGoesToTheBalance) {
  struct Case {
    const char* name;
    bool removeLevel;
  };
  for (const Case c : {Case{"offer closed", false}, Case{"level gone", true}}) {
    SCOPED_TRACE(c.name);
    CurrencyController::SetBalance(1);
    std::shared_ptr<Ad> video;
    VideoBack& offer = OfferWithVideo(video);
    offer.WatchVideo();
    // The target goes away after the video was started and before its reward arrives. The
    // controller must then notice that nothing is left to continue and pay out rubies: 1 + 10 =
    // 11.
    if (c.removeLevel)
      engine::Destroy(level().gameObject());
    else
      offer.ClosePopUp();
    Frame();
    video->Watch();
    Frame();
    EXPECT_EQ(CurrencyController::GetBalance(), 1 + AdsController::kVideoRubies);
    EXPECT_FALSE(GameState::IsBackwarding());
    Settle();
  }
}

TEST_F(AdsControllerTest, UsedOrFailedAdsAreReplacedAtOnce) {
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen}) {
    SCOPED_TRACE(AdFormatName(format));
    std::shared_ptr<Ad> first = ads.Fill(format);
    Frame();
    if (format == AdFormat::Interstitial)
      ads_().ShowInterstitial();
    else
      ads_().ShowAppOpenAd();
    ASSERT_TRUE(first->shown);
    first->CloseEarly();
    Frame();
    // Exactly one load may wait: none would mean the used ad was not replaced, two that it was
    // requested twice.
    EXPECT_EQ(ads.Waiting(format), 1);
    std::shared_ptr<Ad> second = ads.Fill(format);
    Frame();
    // This ad fails without having been asked to show, and it must still be replaced.
    second->FailToShow("busy");
    Frame();
    EXPECT_EQ(ads.Waiting(format), 1);
    // A failed load differs from a used ad: asking again at once could loop for as long as the
    // network has nothing to give.
    ads.FailLoads(format, "No fill.");
    Frame();
    EXPECT_EQ(ads.Waiting(format), 0) << "a failed load is not retried by itself";
  }
}

// The app-open ad greets a player coming back while it is fresh: loaded 3 h before it
// shows, loaded 5 h before it has expired. A glance away does not count as leaving.
TEST_F(AdsControllerTest, TheAppOpenAdShowsOnReturnUntilItExpires) {
  struct Case {
    double loadedHoursAgo;
    double awaySeconds;
    bool shown;
  };
  // The cases bracket both limits. An ad 3.99 h old (14,364 s) still shows and one 5 h old (18,000
  // s) does not, while 60 s away counts as leaving and 5 s does not.
  for (const Case c : {Case{3, 600, true}, Case{5, 600, false}, Case{3, 5, false}, Case{3.99, 60, true}}) {
    SCOPED_TRACE(std::to_string(c.loadedHoursAgo) + " h, away " + std::to_string(c.awaySeconds) + " s");
    ads_().RequestAndLoadAppOpenAd();
    // The ad's age counts from this fill, so every case gets its own ad.
    std::shared_ptr<Ad> ad = ads.Fill(AdFormat::AppOpen);
    Frame();
    // The time away is part of the age. For 3 h and 600 s the app leaves 10,200 s after the load
    // and returns at 10,800 s, exactly 3 h.
    now += c.loadedHoursAgo * 3600 - c.awaySeconds;
    ads.ReportAppState(AppState::Background);
    Frame();
    now += c.awaySeconds;
    ads.ReportAppState(AppState::Foreground);
    EXPECT_FALSE(ad->shown) << "only on the main thread";
    Frame();
    EXPECT_EQ(ad->shown, c.shown);
  }
}

}  // namespace
}  // namespace zindra
