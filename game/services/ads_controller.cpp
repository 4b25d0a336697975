/*
 * Requests, stores and shows the game's ads, and pays out rewarded videos. Awake claims the single
 * instance and picks up the network, which Start needs before it sends the first requests. A
 * full-screen request goes through LoadFullScreen to a callback that attaches LoggedEvents and
 * stores the ad; its closed and failed-to-show events then request the next one. Callbacks handed
 * to the network are wrapped by OnMain, so their work runs on the main thread.
 */
#include "game/services/ads_controller.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/level/main_controller.h"
#include "game/level_dialogs/video_back.h"
#include "game/progress/c_utils.h"
#include "game/progress/currency_controller.h"
#include "game/services/ad_settings.h"

namespace zindra {

namespace {

// "10", "2.5": the amount as a player would write it.
std::string AmountText(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", amount);
  return text;
}

}  // namespace

template <class... Args>
std::function<void(Args...)> AdsController::OnMain(std::function<void(Args...)> handler) {
  // The outer function may run on a network thread, so it carries the network pointer and a weak
  // token and does not read the controller. The inner capture copies the arguments, because what a
  // reference points to need not outlive the network's call. The token is tested inside the posted
  // task, so a controller destroyed between posting and running also drops the call.
  return [network = network_, alive = std::weak_ptr<AdsController*>(alive_), handler](Args... args) {
    network->RunOnMainThread([alive, handler, args...] {
      if (alive.lock()) handler(args...);
    });
  };
}

std::function<void()> AdsController::OnMain(std::function<void()> handler) {
  // The empty angle brackets force the template; a plain call would pick this overload again and
  // recurse without end. This overload lets callers pass a bare lambda, from which the template
  // could not deduce its arguments.
  return OnMain<>(std::move(handler));
}

void AdsController::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().SetDontDestroyOnLoad(true);
  alive_ = std::make_shared<AdsController*>(this);
  network_ = AdNetwork::Current();
  if (!network_) engine::Log::Info("No advertising network in this run: no ads are shown.");
}

void AdsController::OnDestroy() {
  alive_.reset();
  // The test keeps a duplicate's destruction from clearing the pointer to the surviving
  // controller.
  if (Instance == this) Instance = nullptr;
}

void AdsController::Start() {
  if (Instance != this || !network_) return;
  network_->Initialize(OnMain([] { engine::Log::Info("Ads initialised."); }));
  RequestBannerAd();
  // The banner is hidden straight after its request; ShowBanner is what brings it up.
  HideBanner();
  RequestAndLoadInterstitialAd();
  RequestAndLoadRewardedInterstitialAd();
  RequestAndLoadRewardedAd();
  RequestAndLoadAppOpenAd();
  engine::Time::timeScale = 1;
  network_->SetAppStateListener(OnMain(std::function<void(AppState)>([this](AppState state) { OnAppStateChanged(state); })));
}

AdEvents AdsController::LoggedEvents(AdFormat format, std::function<void()> reload) {
  const std::string name = AdFormatName(format);
  auto log = [name](const std::string& what) { return [name, what] { engine::Log::Info(name + " ad " + what + "."); }; };
  AdEvents events;
  events.opened = OnMain(log("opened"));
  events.impression = OnMain(log("recorded an impression"));
  events.clicked = OnMain(log("was clicked"));
  events.paid = OnMain(std::function<void(const AdValue&)>([name](const AdValue& value) {
    engine::Log::Info(name + " ad paid " + std::to_string(value.micros) + " micros of " + value.currency + ".");
  }));
  // With an empty reload, as the banner passes, these events only log. Otherwise a failed show
  // asks for a new ad just as closing does, since either ends the use of the one held.
  if (reload) {
    events.closed = OnMain([name, reload] {
      engine::Log::Info(name + " ad closed.");
      reload();
    });
    events.failedToShow = OnMain(std::function<void(const std::string&)>([name, reload](const std::string& error) {
      engine::Log::Info(name + " ad failed to show with error: " + error);
      reload();
    }));
  } else {
    events.closed = OnMain(log("closed"));
    events.failedToShow = OnMain(std::function<void(const std::string&)>([name](const std::string& error) {
      engine::Log::Info(name + " ad failed to show with error: " + error);
    }));
  }
  return events;
}

// `settle` hears the loaded ad, or null when the load failed.
void AdsController::LoadFullScreen(AdFormat format, const char* unit,
                                   std::function<void(std::shared_ptr<LoadedAd>)> settle) {
  // Without a network settle is never called, so callers must not count on hearing from it.
  if (!network_) return;
  const std::string name = AdFormatName(format);
  network_->Load(format, unit,
                 OnMain(std::function<void(std::shared_ptr<LoadedAd>, const std::string&)>(
                     [name, settle](std::shared_ptr<LoadedAd> ad, const std::string& error) {
                       if (ad)
                         engine::Log::Info(name + " ad loaded.");
                       else
                         engine::Log::Info(name + " ad failed to load with error: " + error);
                       settle(std::move(ad));
                     })));
}

void AdsController::RequestBannerAd() {
  if (!network_) return;
  if (bannerView) bannerView->Destroy();
  bannerView = network_->CreateBanner(AdSettings::kBannerUnit, BannerSize::Standard, BannerPosition::Top);
  if (!bannerView) return;
  bannerView->SetEvents(LoggedEvents(AdFormat::Banner, {}));
  bannerView->Load(OnMain(std::function<void(bool, const std::string&)>([](bool ok, const std::string& error) {
    engine::Log::Info(ok ? std::string("Banner ad loaded.") : "Banner ad failed to load with error: " + error);
  })));
}

void AdsController::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void AdsController::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdsController::RequestAndLoadInterstitialAd() {
  // The old ad goes before the request, so there is nothing to show until the new one arrives, and
  // a failed load leaves the slot empty.
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  LoadFullScreen(AdFormat::Interstitial, AdSettings::kInterstitialUnit, [this](std::shared_ptr<LoadedAd> ad) {
    if (!ad) return;
    ad->SetEvents(LoggedEvents(AdFormat::Interstitial, [this] { RequestAndLoadInterstitialAd(); }));
    interstitialAd = std::move(ad);
  });
}

void AdsController::ShowInterstitial() {
  if (interstitialAd && interstitialAd->CanShow())
    interstitialAd->Show();
  else
    engine::Log::Info("Interstitial ad is not ready yet.");
}

void AdsController::RequestAndLoadRewardedAd() {
  // Checked before counting: LoadFullScreen would return without calling settle, and the count
  // would stay above zero.
  if (!network_) return;
  // A count rather than a flag, because requests can overlap: with two out and one failed it reads
  // 1, still loading.
  ++rewardedLoads_;
  LoadFullScreen(AdFormat::Rewarded, AdSettings::kRewardedUnit, [this](std::shared_ptr<LoadedAd> ad) {
    --rewardedLoads_;
    if (!ad) return;
    ad->SetEvents(LoggedEvents(AdFormat::Rewarded, [this] { RequestAndLoadRewardedAd(); }));
    // The old ad is given up only once a new one is here, so a failed load leaves the one held in
    // place.
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = std::move(ad);
  });
}

bool AdsController::IsRewardedAdReady() const { return rewardedAd && rewardedAd->CanShow(); }

bool AdsController::IsRewardedAdLoading() const { return rewardedLoads_ > 0; }

// The context travels with this one show: a reward it brings acts on the offer that
// started it, and a video that closes or fails unrewarded leaves no context behind.
void AdsController::ShowRewardedAd(RewardContext context) {
  if (!IsRewardedAdReady()) {
    engine::Log::Info("Rewarded ad is not ready yet.");
    return;
  }
  rewardedAd->Show(OnMain(std::function<void(const AdReward&)>(
      [context](const AdReward& reward) { GrantReward(context, reward); })));
}

void AdsController::RequestAndLoadRewardedInterstitialAd() {
  LoadFullScreen(AdFormat::RewardedInterstitial, AdSettings::kRewardedUnit, [this](std::shared_ptr<LoadedAd> ad) {
    if (!ad) return;
    ad->SetEvents(LoggedEvents(AdFormat::RewardedInterstitial, [this] { RequestAndLoadRewardedInterstitialAd(); }));
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    rewardedInterstitialAd = std::move(ad);
  });
}

void AdsController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShow()) {
    engine::Log::Info("Rewarded interstitial ad is not ready yet.");
    return;
  }
  // An empty context names no continue offer, so this reward is paid as kVideoRubies rubies.
  rewardedInterstitialAd->Show(OnMain(std::function<void(const AdReward&)>(
      [](const AdReward& reward) { GrantReward({}, reward); })));
}

void AdsController::RequestAndLoadAppOpenAd() {
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  LoadFullScreen(AdFormat::AppOpen, AdSettings::kAppOpenUnit, [this](std::shared_ptr<LoadedAd> ad) {
    if (!ad) return;
    ad->SetEvents(LoggedEvents(AdFormat::AppOpen, [this] { RequestAndLoadAppOpenAd(); }));
    appOpenAd = std::move(ad);
    // The lifetime runs from arrival, not from the request: an ad stored at 1000 seconds counts as
    // available until just before 15400.
    appOpenExpireTime = CUtils::GetCurrentTime() + APPOPEN_TIMEOUT;
  });
}

bool AdsController::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->CanShow() && CUtils::GetCurrentTime() < appOpenExpireTime;
}

void AdsController::ShowAppOpenAd() {
  if (IsAppOpenAdAvailable()) appOpenAd->Show();
}

// A glance at another window is not a return to the game: only a player away for a
// while is greeted by the app-open card.
void AdsController::OnAppStateChanged(AppState state) {
  engine::Log::Info(std::string("App State is ") + AppStateName(state));
  const double now = CUtils::GetCurrentTime();
  if (state == AppState::Background) {
    backgroundSince_ = now;
    return;
  }
  // A foreground notice with no background time recorded counts as long enough. After leaving at
  // 100 seconds, a return at 125 shows nothing, while one at 130 tries the ad.
  const bool awayLongEnough = !backgroundSince_ || now - *backgroundSince_ >= kMinimumAwaySeconds;
  backgroundSince_.reset();
  if (awayLongEnough) ShowAppOpenAd();
}

void AdsController::GrantReward(const RewardContext& context, const AdReward& reward) {
  VideoBack* offer = context.continueOffer.get();
  // The conditions run in order, so ContinueAfterVideo is called only when there is an offer to
  // call it on. If it returns false the rubies are paid instead, so a reward gives one or the
  // other.
  const bool continued = context.fromContinueOffer && offer && offer->ContinueAfterVideo();
  if (!continued) {
    if (context.fromContinueOffer)
      engine::Log::Warning("the continue offer that started the video is gone: its reward goes to the balance");
    // The credit is a fixed number of rubies; the network's reward.amount is only logged below.
    CurrencyController::CreditBalance(kVideoRubies);
  }
  engine::Log::Info("Rewarded ad granted a reward: " + AmountText(reward.amount));
}

}  // namespace zindra
