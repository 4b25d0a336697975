#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zindra {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* AdFormatName(AdFormat format);

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

// A paid event: what an impression earned, in millionths of `currency`.
struct AdValue {
  int64_t micros = 0;
  std::string currency;
};

// What a rewarded ad grants; the game decides the real reward itself.
struct AdReward {
  std::string type;
  double amount = 0;
};

// What a loaded ad reports. A network may call these on any thread.
struct AdEvents {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(const std::string& error)> failedToShow;
  std::function<void(const AdValue& value)> paid;
};

// A loaded full-screen ad (interstitial, rewarded, rewarded interstitial, app open). It is
// shown at most once.
class LoadedAd {
 public:
  virtual ~LoadedAd() = default;
  virtual void SetEvents(AdEvents events) = 0;
  virtual bool CanShow() const = 0;
  // Interstitial and app open.
  virtual void Show() = 0;
  // Rewarded formats: `onReward` when the ad has been watched to the end (any thread).
  virtual void Show(std::function<void(const AdReward& reward)> onReward) = 0;
  virtual void Destroy() = 0;
};

enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void SetEvents(AdEvents events) = 0;
  // `onDone(ok, error)`, on any thread.
  virtual void Load(std::function<void(bool ok, const std::string& error)> onDone) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

// An advertising network as the game uses one: one per run, made by whoever runs the
// platform, reached through Current(). Callbacks may come on any thread; whoever changes
// the game in one hands the work to RunOnMainThread first.
class AdNetwork {
 public:
  using LoadDone = std::function<void(std::shared_ptr<LoadedAd> ad, const std::string& error)>;

  virtual ~AdNetwork() = default;

  static AdNetwork* Current() { return current_; }
  static void SetCurrent(AdNetwork* network) { current_ = network; }

  virtual void Initialize(std::function<void()> onDone) = 0;
  // Loads a full-screen ad of `format` (not Banner) for the unit with the default request:
  // `onDone(ad, "")`, or `onDone(nullptr, error)`.
  virtual void Load(AdFormat format, const std::string& unitId, LoadDone onDone) = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size,
                                                 BannerPosition position) = 0;
  // Told each time the application moves to the foreground or the background.
  virtual void SetAppStateListener(std::function<void(AppState state)> listener) = 0;
  virtual void RunOnMainThread(std::function<void()> task) = 0;

 private:
  static inline AdNetwork* current_ = nullptr;
};

}  // namespace zindra
