#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/services/ad_network.h"

namespace zindra {

class VideoBack;

// What a rewarded video was started for. Held in memory for the one video it belongs to,
// never stored: a video that closes or fails without a reward leaves nothing behind for
// the next one.
struct RewardContext {
  // Started by the continue offer: the reward continues its level.
  bool fromContinueOffer = false;
  engine::Ref<VideoBack> continueOffer;
};

// Every ad of the game goes through here, on the network AdNetwork::Current(). It loads
// one ad of each format at start and a new one as soon as one is used, and hands every
// callback of the network to the main thread before it touches the game. Lives on the
// persistent object for the whole run.
class AdsController : public engine::Component {
 public:
  // How long a loaded app-open ad may be shown, in seconds.
  static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;
  // A rewarded video outside the continue offer is worth this many rubies.
  static constexpr int kVideoRubies = 10;
  // The app-open card greets a player back from at least this long away, in seconds.
  static constexpr double kMinimumAwaySeconds = 30;

  static inline AdsController* Instance = nullptr;

  // When the loaded app-open ad expires, on CUtils::GetCurrentTime's clock.
  double appOpenExpireTime = 0;
  std::shared_ptr<LoadedAd> appOpenAd;
  std::shared_ptr<BannerAd> bannerView;
  std::shared_ptr<LoadedAd> interstitialAd;
  std::shared_ptr<LoadedAd> rewardedAd;
  std::shared_ptr<LoadedAd> rewardedInterstitialAd;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RequestBannerAd();
  void ShowBanner();
  void HideBanner();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitial();
  void RequestAndLoadRewardedAd();
  // Shows the loaded rewarded ad for `context`; with none ready only logs.
  void ShowRewardedAd(RewardContext context = {});
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void RequestAndLoadAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpenAd();
  bool IsRewardedAdReady() const;
  // A rewarded ad has been asked for and has not arrived (nor failed) yet.
  bool IsRewardedAdLoading() const;
  void OnAppStateChanged(AppState state);

  // The reward of a rewarded video: the continue offer's roll-back when that offer and its
  // level are still there, otherwise kVideoRubies rubies. Main thread.
  static void GrantReward(const RewardContext& context, const AdReward& reward);

 private:
  // `handler` wrapped to run on the main thread, and only while this controller lives.
  template <class... Args>
  std::function<void(Args...)> OnMain(std::function<void(Args...)> handler);
  std::function<void()> OnMain(std::function<void()> handler);
  AdEvents LoggedEvents(AdFormat format, std::function<void()> reload);
  void LoadFullScreen(AdFormat format, const char* unit, std::function<void(std::shared_ptr<LoadedAd>)> settle);

  AdNetwork* network_ = nullptr;
  // Callbacks posted from other threads hold this weakly: once the controller is gone
  // they find it expired and do nothing.
  std::shared_ptr<AdsController*> alive_;
  std::optional<double> backgroundSince_;
  int rewardedLoads_ = 0;
};

}  // namespace zindra
