#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/services/ad_network.h"

namespace zindra::testing {

// Runs `work` on a thread of its own and waits for it, as a network reports events.
inline void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

// An advertising network the test drives: loads wait until the test fills or fails them,
// a shown ad plays out when the test says how, and every callback comes from another
// thread, as a real network's may.
class FakeAdNetwork : public AdNetwork {
 public:
  struct Ad : LoadedAd {
    explicit Ad(AdFormat f) : format(f) {}
    void SetEvents(AdEvents e) override { events = std::move(e); }
    bool CanShow() const override { return !shown && !destroyed; }
    void Show() override { shown = true; }
    void Show(std::function<void(const AdReward&)> reward) override {
      shown = true;
      onReward = std::move(reward);
    }
    void Destroy() override { destroyed = true; }

    // Watched to the end: opened, the reward (rewarded formats), closed.
    void Watch(double amount = 10) {
      OnAnotherThread([&] {
        events.opened();
        events.impression();
        if (onReward) onReward({"rubies", amount});
        events.closed();
      });
    }
    // Closed early: no reward.
    void CloseEarly() {
      OnAnotherThread([&] {
        events.opened();
        events.closed();
      });
    }
    void FailToShow(const std::string& error) {
      OnAnotherThread([&] { events.failedToShow(error); });
    }

    AdFormat format;
    AdEvents events;
    std::function<void(const AdReward&)> onReward;
    bool shown = false, destroyed = false;
  };

  struct Banner : BannerAd {
    void SetEvents(AdEvents) override {}
    void Load(std::function<void(bool, const std::string&)> onDone) override {
      OnAnotherThread([&] { onDone(true, ""); });
    }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
    bool visible = true, destroyed = false;
  };

  FakeAdNetwork() { AdNetwork::SetCurrent(this); }
  ~FakeAdNetwork() override { AdNetwork::SetCurrent(nullptr); }

  void Initialize(std::function<void()> onDone) override {
    OnAnotherThread([&] { onDone(); });
  }
  void Load(AdFormat format, const std::string& unitId, LoadDone onDone) override {
    requests.push_back({format, unitId, std::move(onDone)});
  }
  std::shared_ptr<BannerAd> CreateBanner(const std::string&, BannerSize, BannerPosition) override {
    banner = std::make_shared<Banner>();
    return banner;
  }
  void SetAppStateListener(std::function<void(AppState)> listener) override { appState = std::move(listener); }
  void RunOnMainThread(std::function<void()> task) override { engine::Engine::Get().mainThread().Post(std::move(task)); }

  // Answers every waiting load of the format with a new ad; returns the last one.
  std::shared_ptr<Ad> Fill(AdFormat format) {
    std::shared_ptr<Ad> last;
    Answer(format, [&](const LoadDone& done) {
      last = std::make_shared<Ad>(format);
      done(last, "");
    });
    return last;
  }
  void FailLoads(AdFormat format, const std::string& error) {
    Answer(format, [&](const LoadDone& done) { done(nullptr, error); });
  }
  int Waiting(AdFormat format) const {
    int count = 0;
    for (const Request& r : requests) count += r.format == format;
    return count;
  }
  void ReportAppState(AppState state) {
    OnAnotherThread([&] { appState(state); });
  }

  struct Request {
    AdFormat format;
    std::string unitId;
    LoadDone onDone;
  };
  std::vector<Request> requests;
  std::shared_ptr<Banner> banner;
  std::function<void(AppState)> appState;

 private:
  void Answer(AdFormat format, const std::function<void(const LoadDone&)>& answer) {
    std::vector<Request> answered;
    for (auto it = requests.begin(); it != requests.end();) {
      if (it->format == format) {
        answered.push_back(std::move(*it));
        it = requests.erase(it);
      } else {
        ++it;
      }
    }
    for (const Request& r : answered) OnAnotherThread([&] { answer(r.onDone); });
  }
};

}  // namespace zindra::testing
