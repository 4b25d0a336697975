#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/core/event.h"
#include "game/services/ad_network.h"

namespace engine {
class MainThreadQueue;
}

namespace zindra {

struct HouseAdSettings {
  // How often a load is filled, 0 to 1.
  double fillRate = 1;
  // How long a load takes, in seconds; each one takes between half and one and a half times this.
  double latencySeconds = 0;
  // How long a rewarded card runs before its reward is earned, and how long the others
  // run before they can be skipped, in real seconds.
  float rewardedSeconds = 5;
  float skipSeconds = 3;
};

// The game's own advertising network: full-screen cards made from the game's content (a
// showcase of the board, or a promoted app from the stored promotion list) and a banner.
// It behaves like an outside network: loads take a while and sometimes come back unfilled,
// and every event is reported from its own worker thread.
class HouseAdNetwork final : public AdNetwork {
 public:
  // `mainThread`: where RunOnMainThread sends work; it must outlive the network.
  HouseAdNetwork(HouseAdSettings settings, engine::MainThreadQueue& mainThread);
  // Stops the worker; events not yet reported are dropped.
  ~HouseAdNetwork() override;
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  void Initialize(std::function<void()> onDone) override;
  void Load(AdFormat format, const std::string& unitId, LoadDone onDone) override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) override;
  void SetAppStateListener(std::function<void(AppState state)> listener) override;
  void RunOnMainThread(std::function<void()> task) override;

  // The worker, shared with the ads it made so that they can report after the network is gone.
  class Worker;

 private:
  HouseAdSettings settings_;
  engine::MainThreadQueue& mainThread_;
  std::shared_ptr<Worker> worker_;
  std::function<void(AppState)> appStateListener_;
  std::mt19937 random_{std::random_device{}()};
  engine::Event<bool>::Token pauseToken_ = 0;
};

}  // namespace zindra
