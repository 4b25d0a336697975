// The rain of bombs of the booster and the rain item: a routine of the scene's template
// holder.

#include "game/level/rain_bomb.h"

#include <vector>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/audio/sound.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace rain_bomb {

size_t TargetIndex(size_t count) {
  const int r = engine::Random::Range(0, 10);
  if (r <= 5 && count >= 6) return 4 + static_cast<size_t>(engine::Random::Range(0, 2));
  if (count == 2) return 0;
  return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count) - 1));
}

}  // namespace rain_bomb

namespace {

// Counts a rain as running for as long as its routine lives, however it ends.
class RunningRain {
 public:
  explicit RunningRain(engine::Ref<MonoUtils> holder) : holder_(holder) {
    if (holder_) ++holder_->numDroppingBomb;
  }
  ~RunningRain() {
    if (holder_) --holder_->numDroppingBomb;
  }
  RunningRain(const RunningRain&) = delete;
  RunningRain& operator=(const RunningRain&) = delete;

 private:
  engine::Ref<MonoUtils> holder_;
};

void DropBomb(const engine::Template& bombTemplate, engine::Vec3 target) {
  engine::GameObject* bomb = engine::Instantiate(bombTemplate, target + rain_bomb::kDropFrom);
  if (!bomb) return;
  if (Sound::instance) Sound::instance->Play(Sound::Others::FireBall);
  GameState::BeginFlying();
  engine::Ref<Sphere> ball = bomb->GetComponent<Sphere>();
  engine::Tween::MoveTo(*bomb, target,
                        {.time = rain_bomb::kFallTime,
                         .easeType = engine::EaseType::easeOutSine,
                         .onComplete = [ball] {
                           // A bomb that met a chain on its way has ended its flight there.
                           if (ball && ball->status == BallStatus::Flying) ball->OnEndFlying();
                         }});
}

}  // namespace

void MonoUtils::StartRainBomb() { StartRoutine(RainBomb()); }

engine::Routine MonoUtils::RainBomb() {
  RunningRain running(this);
  float lastBombTime = 0;
  for (int i = 0; i < rain_bomb::kBombs; ++i) {
    if (GetBallPositions().size() < rain_bomb::kLeastTargets) co_return;
    co_await engine::WaitUntil([&lastBombTime] {
      return GameState::IsNormal() && engine::Time::time - lastBombTime >= rain_bomb::kGap;
    });
    // Aimed at where the balls are now: they rolled on while the board was busy.
    const std::vector<engine::Vec3> targets = GetBallPositions();
    if (targets.size() < rain_bomb::kLeastTargets) co_return;
    DropBomb(rainBomb, targets[rain_bomb::TargetIndex(targets.size())]);
    lastBombTime = engine::Time::time;
  }
}

}  // namespace zindra
