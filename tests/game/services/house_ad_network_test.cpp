/*
 * Tests the house ad network inside a running engine: what it answers to loads, what a shown ad
 * reports, and how app state changes arrive. Callbacks go through Note, which samples the calling
 * thread and posts the text to the main thread, so `heard` is written and read there alone. The
 * record fills only as frames run, so the tests pump frames with FramesUntil before comparing it.
 * A typical test loads an ad, sets its events, shows it, closes the card and checks the order of
 * the words.
 */
#include "game/services/house_ad_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/services/ad_settings.h"
#include "game/services/house_ad_card.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace zindra {
namespace {

// What the network said, and whether every word came from another thread than the game's.
struct Heard {
  std::vector<std::string> said;
  bool allOffMain = true;
};

class HouseAdNetworkTest : public testing::DialogFixture {
 protected:
  // A failed ASSERT returns early and can leave a card open. Closing it here runs before the
  // fixture's own members and its base are destroyed.
  ~HouseAdNetworkTest() override {
    if (HouseAdCard::showing) HouseAdCard::showing->Close();
  }

  std::unique_ptr<HouseAdNetwork> Network(double fillRate, float rewardedSeconds = 1) {
    HouseAdSettings settings;
    settings.fillRate = fillRate;
    settings.rewardedSeconds = rewardedSeconds;
    // One argument sets both times, so a test cannot lengthen the rewarded time without the skip
    // time following it.
    settings.skipSeconds = rewardedSeconds;
    return std::make_unique<HouseAdNetwork>(settings, e.mainThread());
  }
  // `note(text)` records what was said, and from which thread, then hands it to the game.
  std::function<void(std::string)> Note() {
    return [this](std::string text) {
      // The thread must be read before posting; inside the posted task it would be the main thread
      // whoever had called.
      const bool offMain = std::this_thread::get_id() != mainThread_;
      e.mainThread().Post([this, text, offMain] {
        heard.said.push_back(text);
        // One word from the main thread turns the flag false, and it stays so until the test
        // resets `heard`.
        heard.allOffMain = heard.allOffMain && offMain;
      });
    };
  }
  // Frames until `done` holds; false when it has not after a generous while.
  bool FramesUntil(const std::function<bool()>& done) {
    // The limit is real time and not a number of frames, because the answers come from another
    // thread that does not keep pace with frames.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs frames until the load is answered, and returns null when it failed; the reason is then in
  // `heard` as "failed: " and the error text.
  std::shared_ptr<LoadedAd> LoadAd(HouseAdNetwork& network, AdFormat format, const char* unit) {
    std::shared_ptr<LoadedAd> loaded;
    bool answered = false;
    auto note = Note();
    network.Load(format, unit, [&, note](std::shared_ptr<LoadedAd> ad, const std::string& error) {
      note(ad ? "loaded" : "failed: " + error);
      // The result is also handed over by a posted task, so `loaded` and `answered` are written
      // and read on one thread and need no lock.
      e.mainThread().Post([&, ad] {
        loaded = ad;
        answered = true;
      });
    });
    EXPECT_TRUE(FramesUntil([&] { return answered; }));
    return loaded;
  }
  // Each event holds its own copy of `note`, so the events stay usable after this function
  // returns, as long as the fixture lives.
  AdEvents Events() {
    auto note = Note();
    AdEvents events;
    events.opened = [note] { note("opened"); };
    events.closed = [note] { note("closed"); };
    events.impression = [note] { note("impression"); };
    events.clicked = [note] { note("clicked"); };
    events.failedToShow = [note](const std::string& error) { note("failed to show: " + error); };
    return events;
  }

  Heard heard;
  // Taken while the fixture is constructed, which happens on the thread that then runs the test
  // body.
  std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(HouseAdNetworkTest, LoadsAnswerFromTheWorkerAsTheFillRateAndUnitSay) {
  struct Case {
    double fillRate;
    const char* unit;
    const char* answer;
  };
  // The last two cases have a full fill rate, so only the unit can cause the refusal. The very
  // last is a known unit, refused because LoadAd below asks for it as a rewarded ad.
  const Case cases[] = {
      {1, AdSettings::kRewardedUnit, "loaded"},
      {0, AdSettings::kRewardedUnit, "failed: No fill."},
      {1, "someone-else/rewarded", "failed: Unknown ad unit."},
      {1, AdSettings::kInterstitialUnit, "failed: Unknown ad unit."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Without the reset, front() would still be the first case's answer.
    heard = {};
    auto network = Network(c.fillRate);
    LoadAd(*network, AdFormat::Rewarded, c.unit);
    ASSERT_TRUE(FramesUntil([&] { return !heard.said.empty(); }));
    EXPECT_EQ(heard.said.front(), c.answer);
    EXPECT_TRUE(heard.allOffMain);
  }
}

// Watching to the end gives five words: loaded, opened, impression, reward rubies, closed. Closing
// early gives the same list without the reward, so four. The reward has to come before the close.
TEST_F(HouseAdNetworkTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    heard = {};
    auto network = Network(1);
    std::shared_ptr<LoadedAd> ad = LoadAd(*network, AdFormat::Rewarded, AdSettings::kRewardedUnit);
    ASSERT_NE(ad, nullptr);
    ad->SetEvents(Events());
    ASSERT_TRUE(ad->CanShow());
    auto note = Note();
    ad->Show([note](const AdReward& reward) { note("reward " + reward.type); });
    Frame();
    HouseAdCard* card = HouseAdCard::showing;
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(ad->CanShow()) << "an ad is shown once";
    if (watched) {
      ASSERT_TRUE(FramesUntil([&] { return card->countdownFinished(); }));
    }
    card->Close();
    // Closing only starts the last reports on their way, so the test waits for the full count
    // before comparing the order.
    ASSERT_TRUE(FramesUntil([&] { return heard.said.size() >= (watched ? 5u : 4u); })) << ::testing::PrintToString(heard.said);
    std::vector<std::string> expected{"loaded", "opened", "impression"};
    if (watched) expected.push_back("reward rubies");
    expected.push_back("closed");
    EXPECT_EQ(heard.said, expected);
    EXPECT_TRUE(heard.allOffMain);
  }
}

// Two loads and three calls to Show give seven words: loaded twice, opened and impression for the
// first ad, a refusal for the second, closed, and a refusal for the first.
TEST_F(HouseAdNetworkTest, AnAdThatCannotShowSaysWhy) {
  auto network = Network(1);
  std::shared_ptr<LoadedAd> first = LoadAd(*network, AdFormat::Interstitial, AdSettings::kInterstitialUnit);
  std::shared_ptr<LoadedAd> second = LoadAd(*network, AdFormat::AppOpen, AdSettings::kAppOpenUnit);
  ASSERT_TRUE(first && second);
  first->SetEvents(Events());
  second->SetEvents(Events());
  first->Show();
  Frame();
  EXPECT_FALSE(second->CanShow()) << "one card at a time";
  second->Show();
  HouseAdCard::showing->Close();
  // The screen is free again here, so this refusal can only be about the ad having been used.
  first->Show();
  ASSERT_TRUE(FramesUntil([&] { return heard.said.size() >= 7u; }));
  EXPECT_EQ(heard.said, (std::vector<std::string>{"loaded", "loaded", "opened", "impression",
                                                  "failed to show: Another ad is on the screen.", "closed",
                                                  "failed to show: This ad was shown already."}));
}

TEST_F(HouseAdNetworkTest, TheAppStateIsReportedFromTheWorker) {
  auto network = Network(1);
  auto note = Note();
  network->SetAppStateListener([note](AppState state) { note(AppStateName(state)); });
  // Both changes are made with no frame between them, so the listener must be told of each one, in
  // order, and not just of the final state.
  e.SetApplicationPaused(true);
  e.SetApplicationPaused(false);
  ASSERT_TRUE(FramesUntil([&] { return heard.said.size() >= 2u; }));
  EXPECT_EQ(heard.said, (std::vector<std::string>{"Background", "Foreground"}));
  EXPECT_TRUE(heard.allOffMain);
}

// A network that goes with loads still on their way drops them, and a card it opened
// still reports nothing into the void.
TEST_F(HouseAdNetworkTest, GoingAwayWithWorkPendingIsSafe) {
  bool answered = false;
  {
    HouseAdSettings settings;
    // Half a minute of latency keeps the load unanswered when the network is destroyed at the end
    // of this block.
    settings.latencySeconds = 30;
    HouseAdNetwork network(settings, e.mainThread());
    network.Load(AdFormat::Rewarded, AdSettings::kRewardedUnit,
                 [&](std::shared_ptr<LoadedAd>, const std::string&) { answered = true; });
  }
  Frame();
  EXPECT_FALSE(answered);

  auto network = Network(1);
  std::shared_ptr<LoadedAd> ad = LoadAd(*network, AdFormat::Rewarded, AdSettings::kRewardedUnit);
  ASSERT_NE(ad, nullptr);
  ad->SetEvents(Events());
  ad->Show([](const AdReward&) {});
  // The network goes while its card is open. The ad is kept alive by the test's own shared
  // pointer.
  network.reset();
  // No frame has run since Show, so this relies on the card being up by the time Show returns.
  HouseAdCard::showing->Close();
  Frame();
}

}  // namespace
}  // namespace zindra
