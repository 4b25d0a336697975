/*
 * Stands in for an outside ad network by building cards and banner strips from the game's own
 * content. Load waits out a latency on the worker, draws against the fill rate and hands back an
 * ad or an error; showing that ad opens a card, whose callbacks become worker jobs again. The
 * network, its ads and its banners share the one worker, and its time-ordered queue keeps their
 * reports in order. Where a worker thread exists the callbacks arrive off the main thread, and
 * RunOnMainThread is the way back. Stopping the worker drops whatever is still queued.
 */
#include "game/services/house_ad_network.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/time/main_thread_queue.h"
#include "game/progress/c_utils.h"
#include "game/progress/pref_keys.h"
#include "game/progress/promote_controller.h"
#include "game/progress/remote_settings.h"
#include "game/services/ad_settings.h"
#include "game/services/house_ad_banner.h"
#include "game/services/house_ad_card.h"

namespace zindra {

// Runs jobs at their due time, one after another, on a thread of its own. Where no thread
// can be had (the browser build has none) the due jobs run on the main thread instead,
// checked once a frame through its queue.
class HouseAdNetwork::Worker : public std::enable_shared_from_this<Worker> {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Worker(engine::MainThreadQueue& mainThread) : mainThread_(mainThread) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      threadless_ = true;
    }
  }
  ~Worker() { Stop(); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Any thread. After Stop the job is dropped.
  void After(double seconds, std::function<void()> job) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    bool check = false;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      // Jobs with the same due time keep the order they were added in, as multimap inserts an
      // equal key after those already there. Reports made one after another on a thread therefore
      // run in that order.
      jobs_.emplace(due, std::move(job));
      // At most one check waits in the main thread's queue; checkPosted_ is set under the lock so
      // two callers cannot both post one.
      check = threadless_ && !checkPosted_;
      if (check) checkPosted_ = true;
    }
    if (check) PostCheck();
    wake_.notify_one();
  }
  void Report(std::function<void()> event) { After(0, std::move(event)); }

  // Drops what is waiting and joins the thread. Not from the worker itself.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // Worker thread only.
  bool Filled(double fillRate) { return std::uniform_real_distribution<double>(0, 1)(random_) < fillRate; }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (jobs_.empty()) {
        wake_.wait(lock);
        continue;
      }
      const auto next = jobs_.begin();
      // A copy: the wait lets go of the lock, and Stop may clear the jobs meanwhile.
      const Clock::time_point due = next->first;
      if (due > Clock::now()) {
        wake_.wait_until(lock, due);
        continue;
      }
      std::function<void()> job = std::move(next->second);
      jobs_.erase(next);
      // The job runs unlocked so it can call After or Report itself, which take the same mutex.
      // Clearing it before locking again also keeps the destruction of its captures outside the
      // lock.
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
    }
  }

  // Without a thread: the next frame runs what is due and looks again while jobs wait.
  void PostCheck() {
    // A weak pointer lets a posted check outlive the worker: it then does nothing. weak_from_this
    // needs a shared_ptr owner, which is why the network makes the worker with make_shared.
    mainThread_.Post([weak = weak_from_this()] {
      if (std::shared_ptr<Worker> alive = weak.lock()) alive->RunDue();
    });
  }
  void RunDue() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !jobs_.empty() && jobs_.begin()->first <= Clock::now()) {
      std::function<void()> job = std::move(jobs_.begin()->second);
      jobs_.erase(jobs_.begin());
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
    }
    const bool waiting = !stopping_ && !jobs_.empty();
    // While jobs wait the flag stays set, so a job added meanwhile leans on the check about to be
    // posted; when none wait it is cleared under the lock and the next After posts a new one.
    checkPosted_ = waiting;
    lock.unlock();
    if (waiting) PostCheck();
  }

  engine::MainThreadQueue& mainThread_;
  bool threadless_ = false;
  bool checkPosted_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> jobs_;
  bool stopping_ = false;
  std::mt19937 random_{std::random_device{}()};
  std::thread thread_;
};

namespace {

using Worker = HouseAdNetwork::Worker;

HouseAdCardOptions::Kind CardKind(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial: return HouseAdCardOptions::Kind::Rewarded;
    case AdFormat::AppOpen: return HouseAdCardOptions::Kind::AppOpen;
    default: return HouseAdCardOptions::Kind::Interstitial;
  }
}

const char* UnitOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return AdSettings::kBannerUnit;
    case AdFormat::Interstitial: return AdSettings::kInterstitialUnit;
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial: return AdSettings::kRewardedUnit;
    case AdFormat::AppOpen: return AdSettings::kAppOpenUnit;
  }
  return "";
}

// The promoted apps of the stored list whose picture is cached, for a card between
// levels. Rewarded cards show the game itself, so a reward never hangs on a picture.
std::vector<Promote> CachedPromotions() {
  std::optional<std::vector<Promote>> stored =
      PromoteController::ReadStored(PrefKeys::Promotes(RemoteSettings::kVersionApi));
  std::vector<Promote> cached;
  if (stored)
    std::copy_if(stored->begin(), stored->end(), std::back_inserter(cached),
                 [](const Promote& p) { return CUtils::IsCacheExists(p.featureUrl); });
  return cached;
}

// An ad that can be shown once: Open moves it from Loaded to Used, Destroy from Loaded to
// Destroyed, and neither state leads back. Destroy leaves a Used ad alone, so it does not touch a
// card that is open.
class HouseAd final : public LoadedAd {
 public:
  HouseAd(AdFormat format, const HouseAdSettings& settings, std::shared_ptr<Worker> worker)
      : format_(format), settings_(settings), worker_(std::move(worker)) {}

  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  bool CanShow() const override { return state_ == State::Loaded && !HouseAdCard::showing; }
  void Show() override { Open({}); }
  void Show(std::function<void(const AdReward&)> onReward) override { Open(std::move(onReward)); }
  void Destroy() override {
    if (state_ == State::Loaded) state_ = State::Destroyed;
  }

 private:
  enum class State { Loaded, Used, Destroyed };

  void Open(std::function<void(const AdReward&)> onReward) {
    if (state_ != State::Loaded || HouseAdCard::showing) {
      // A refusal because another card is up leaves the ad Loaded, so it can still be shown later;
      // onReward is dropped with the refused call.
      const std::string error = state_ == State::Loaded ? "Another ad is on the screen." : "This ad was shown already.";
      if (events_.failedToShow) worker_->Report([report = events_.failedToShow, error] { report(error); });
      return;
    }
    state_ = State::Used;
    HouseAdCardOptions options;
    options.kind = CardKind(format_);
    options.seconds = options.kind == HouseAdCardOptions::Kind::Rewarded ? settings_.rewardedSeconds : settings_.skipSeconds;
    if (options.kind != HouseAdCardOptions::Kind::Rewarded) {
      std::vector<Promote> promotions = CachedPromotions();
      // The distribution covers the whole size_t range and the remainder brings it into the list:
      // a draw of 7 with 3 promotions picks index 1.
      if (!promotions.empty()) options.promotion = promotions[promotionPick_(random_) % promotions.size()];
    }
    // The card may outlive this ad (a fresh load replaces it meanwhile), so it reports
    // through copies.
    auto report = [worker = worker_](const std::function<void()>& event) {
      if (event) worker->Report(event);
    };
    HouseAdCardEvents card;
    card.shown = [report, events = events_] {
      report(events.opened);
      report(events.impression);
    };
    card.clicked = [report, clicked = events_.clicked] { report(clicked); };
    card.closed = [report, closed = events_.closed, onReward = std::move(onReward)](bool watchedToEnd) {
      // The reward is queued before closed, so a listener has it by the time it hears that the
      // card is gone. A card left early reports only closed.
      if (watchedToEnd && onReward) report([onReward] { onReward({"rubies", 1}); });
      report(closed);
    };
    if (!HouseAdCard::Open(options, std::move(card)) && events_.failedToShow)
      worker_->Report([report = events_.failedToShow] { report("No screen to show the ad on."); });
  }

  AdFormat format_;
  HouseAdSettings settings_;
  std::shared_ptr<Worker> worker_;
  AdEvents events_;
  State state_ = State::Loaded;
  std::mt19937 random_{std::random_device{}()};
  std::uniform_int_distribution<size_t> promotionPick_;
};

// A strip across the top or the bottom of the screen, made when it is first shown.
class HouseBanner final : public BannerAd {
 public:
  HouseBanner(BannerPosition position, double latencySeconds, std::shared_ptr<Worker> worker)
      : position_(position), latencySeconds_(latencySeconds), worker_(std::move(worker)) {}
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void Load(std::function<void(bool, const std::string&)> onDone) override {
    // A banner load always succeeds: no fill rate is applied and the latency is not spread.
    if (onDone) worker_->After(latencySeconds_, [onDone] { onDone(true, ""); });
  }
  void Show() override {
    // The impression belongs to the building of the strip, so Hide and Show again report none,
    // while Show after Destroy builds a new strip and reports once more.
    if (!strip_ && engine::Engine::Exists()) {
      strip_ = &BuildHouseBanner(engine::Engine::Get().scene(), position_);
      if (events_.impression) worker_->Report(events_.impression);
    }
    if (strip_) strip_->SetActive(true);
  }
  void Hide() override {
    if (strip_) strip_->SetActive(false);
  }
  void Destroy() override {
    if (strip_ && engine::Engine::Exists()) engine::Destroy(*strip_);
    strip_ = nullptr;
  }

 private:
  BannerPosition position_;
  double latencySeconds_;
  std::shared_ptr<Worker> worker_;
  AdEvents events_;
  engine::Ref<engine::GameObject> strip_;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, engine::MainThreadQueue& mainThread)
    : settings_(settings), mainThread_(mainThread), worker_(std::make_shared<Worker>(mainThread)) {
  settings_.fillRate = std::clamp(settings_.fillRate, 0.0, 1.0);
  settings_.latencySeconds = std::max(settings_.latencySeconds, 0.0);
  // The subscription captures this, so the destructor has to give the token back. The listener is
  // copied into each job, and replacing it later does not affect a report already queued.
  if (engine::Engine::Exists())
    pauseToken_ = engine::Engine::Get().applicationPaused.Subscribe([this](bool paused) {
      if (appStateListener_)
        worker_->Report([listener = appStateListener_, paused] {
          listener(paused ? AppState::Background : AppState::Foreground);
        });
    });
}

HouseAdNetwork::~HouseAdNetwork() {
  if (engine::Engine::Exists()) engine::Engine::Get().applicationPaused.Unsubscribe(pauseToken_);
  // Ads and banners may still hold the worker after this; what they report is dropped, since After
  // refuses jobs once stopping_ is set.
  worker_->Stop();
}

void HouseAdNetwork::Initialize(std::function<void()> onDone) {
  if (onDone) worker_->Report(std::move(onDone));
}

void HouseAdNetwork::Load(AdFormat format, const std::string& unitId, LoadDone onDone) {
  if (!onDone) return;
  if (format == AdFormat::Banner || unitId != UnitOf(format)) {
    worker_->Report([onDone] { onDone(nullptr, "Unknown ad unit."); });
    return;
  }
  // With a latency of 2 seconds the load takes between 1 and 3.
  const double latency = settings_.latencySeconds * std::uniform_real_distribution<double>(0.5, 1.5)(random_);
  // The job sits in the worker's own queue, so a shared pointer in it would keep the worker alive
  // through itself. The settings are copied so that the job does not touch the network.
  worker_->After(latency, [worker = std::weak_ptr<Worker>(worker_), format, settings = settings_, onDone] {
    std::shared_ptr<Worker> alive = worker.lock();
    if (!alive) return;
    if (alive->Filled(settings.fillRate))
      onDone(std::make_shared<HouseAd>(format, settings, alive), "");
    else
      onDone(nullptr, "No fill.");
  });
}

std::shared_ptr<BannerAd> HouseAdNetwork::CreateBanner(const std::string& unitId, BannerSize, BannerPosition position) {
  if (unitId != AdSettings::kBannerUnit) return nullptr;
  return std::make_shared<HouseBanner>(position, settings_.latencySeconds, worker_);
}

void HouseAdNetwork::SetAppStateListener(std::function<void(AppState)> listener) {
  appStateListener_ = std::move(listener);
}

void HouseAdNetwork::RunOnMainThread(std::function<void()> task) { mainThread_.Post(std::move(task)); }

}  // namespace zindra
