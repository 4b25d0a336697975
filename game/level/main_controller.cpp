#include "game/level/main_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "game/audio/sound.h"
#include "game/core/game_state.h"
#include "game/core/paths.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/score_number.h"

namespace zindra {

namespace {

void PlaySound(Sound::Others sound) {
  if (Sound::instance) Sound::instance->Play(sound);
}

}  // namespace

void MainController::Awake() { instance = this; }

void MainController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MainController::StartLevel(std::shared_ptr<const Attacks> config, int levelNumber) {
  level = levelNumber;
  attacks = std::move(config);
  numPaths = attacks ? std::clamp(attacks->numPaths, 1, Paths::kMaxPaths) : 0;
  SphereController::attacks = attacks;
  if (!sphereControllersObject) sphereControllersObject = &engine::Engine::Get().scene().CreateObject("SphereControllers");
  sphereControllers.clear();
  for (int i = 0; i < numPaths; ++i) {
    SphereController& chain = sphereControllersObject->AddComponent<SphereController>();
    chain.index = i;
    sphereControllers.emplace_back(&chain);
  }
  GameState::Init();
  GameState::pauseGame = false;
}

void MainController::IncreaseFallingHole() {
  ++numBallFallHoles;
  if (numBallFallHoles == 5) {
    // The continue offer opens here.
    if (isWin) return;
    isWin = false;
    engine::Timer::Schedule(*this, 2.0f, [this] { overnomore = 1; });
  } else if (numBallFallHoles == 8 && overnomore == 1) {
    OnComplete();
    overnomore = 0;
    isWin = false;
  }
}

void MainController::SetCompleteTime(float t) { completeTime = std::max(completeTime, t); }

void MainController::OnCompletePath(int /*pathIndex*/) {
  // Once the result is out (lost by the holes), a path emptying afterwards changes nothing.
  if (status == Status::Completed) return;
  if (++numCompletePaths != numPaths) return;
  isWin = true;
  const float wait = completeTime - engine::Time::time;
  if (wait <= 0)
    OnComplete();
  else
    engine::Timer::Schedule(*this, wait, [this] { OnComplete(); });
}

int MainController::GetTotalBalls() const {
  int total = 0;
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) total += chain->Count();
  return total;
}

void MainController::GiveCompliment(const std::vector<Sphere*>& /*explodedBalls*/) {
  lastSuccessShootTime = engine::Time::time;
  ++numContinuousExplode;
}

// Items come with the item rules.
void MainController::SpawnRandomItem(const std::vector<Sphere*>& /*explodedBalls*/) {}

void MainController::BigExplode(const std::vector<Sphere*>& explodedBalls) {
  const MonoUtils* holder = MonoUtils::instance;
  if (explodedBalls.size() < 4 || !holder || !holder->longSameExplosion) return;
  if (engine::GameObject* effect = engine::Instantiate(holder->longSameExplosion, MiddlePoint(explodedBalls)))
    engine::Destroy(*effect, 3.0f);
}

// Boss 2 comes with the bosses.
void MainController::HitBoss2(const std::vector<Sphere*>& /*explodedBalls*/) {}

void MainController::GiveCompliment(engine::Vec3 position, int bonusScore) {
  // The score rises when the bonus flight reaches the score display, at 7 units a second.
  float delay = 0;
  if (const MonoUtils* holder = MonoUtils::instance; holder && holder->scoreMoveTarget)
    delay = engine::Vec3::Distance(position, holder->scoreMoveTarget->transform().position()) / 7.0f;
  engine::Timer::Schedule(*this, delay, [bonusScore] {
    if (ScoreNumber::instance) ScoreNumber::instance->AddScore(bonusScore);
  });
}

void MainController::Backward() { RunBackward(Const::BACKWARD_TIME); }

void MainController::BackwardADS() { RunBackward(Const::BACKWARD_TIME_ADS); }

void MainController::RunBackward(float seconds) {
  GameState::BeginBackwarding();
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) chain->BeginBackwarding();
  PlaySound(Sound::Others::MoveBack);
  engine::Timer::Schedule(*this, seconds, [this] {
    for (const engine::Ref<SphereController>& chain : sphereControllers)
      if (chain) chain->EndBackwarding();
    GameState::EndBackwarding();
  });
}

void MainController::PauseByItem() {
  PlaySound(Sound::Others::Pause);
  StartRoutine(PauseRoutine());
}

engine::Routine MainController::PauseRoutine() {
  GameState::pauseByItem = true;
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) chain->StopAll();
  co_await engine::WaitForSeconds(Const::PAUSE_TIME);
  if (!GameState::IsNormal()) co_await engine::WaitUntil([] { return GameState::IsNormal(); });
  GameState::pauseByItem = false;
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) chain->Resume();
}

void MainController::OnComplete() {
  if (status == Status::Completed) return;
  status = Status::Completed;
  PlaySound(isWin ? Sound::Others::Win : Sound::Others::Fail);
}

engine::Vec3 MainController::MiddlePoint(const std::vector<Sphere*>& balls) {
  if (balls.empty()) return {};
  const size_t n = balls.size();
  if (n % 2 == 1) return balls[n / 2]->transform().position();
  return (balls[n / 2 - 1]->transform().position() + balls[n / 2]->transform().position()) * 0.5f;
}

MainController& StartChainLevel(engine::Scene& scene, std::shared_ptr<const Attacks> attacks, int level) {
  if (!ScoreNumber::instance) scene.CreateObject("ScoreNumber").AddComponent<ScoreNumber>();
  MainController& controller = scene.CreateObject("MainController").AddComponent<MainController>();
  controller.StartLevel(std::move(attacks), level);
  return controller;
}

}  // namespace zindra
