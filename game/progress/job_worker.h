#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace zindra {

// Lives on the persistent services object. It keeps a running total of all currency
// ever earned under "leaderboard_score", and carries hooks that outside services may
// listen to (the game raises them and subscribes to none). It must exist before the
// first scene controller starts, since those raise onEnterScene.
class JobWorker : public engine::Component {
 public:
  static inline JobWorker* instance = nullptr;

  engine::Event<const std::string&> onEnterScene;
  engine::Event<> onLink2Store;
  engine::Event<> onDailyGiftReceived;
  engine::Event<> onShowBanner;
  engine::Event<> onCloseBanner;
  engine::Event<> onShowFixedBanner;
  engine::Event<> onShowInterstitial;

  void OnBallanceIncreased(int value);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Event<int>::Token subscription_ = 0;
};

}  // namespace zindra
