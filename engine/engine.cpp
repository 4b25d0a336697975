/*
 * Runs one frame at a time over the scene, physics, tweens, scheduler and input, and publishes
 * each frame's clock through the Time statics. The constructor registers the single running
 * instance and resets the shared clock and random generator. Scene changes requested during a
 * frame are only recorded, then carried out at its end once destroyed objects are swept.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/time/time.h"

namespace engine {

Engine::Engine(Config config) : config_(config) {
  if (current_) {
    std::fprintf(stderr, "fatal: a second Engine was created while one is running\n");
    std::abort();
  }
  current_ = this;
  Time::Reset();
  Random::InitState(config.seed);
}

Engine::~Engine() {
  // No contact callbacks at shutdown, and no timed work may run while objects go.
  physics_.Clear();
  scheduler_.Clear();
  tweens_.Clear();
  scene_.Unload(false);
  // Catches anything scheduled while the scene was unloading.
  scheduler_.Clear();
  mainThread_.Clear();
  input_.Clear();
  // Reset after the teardown above, so code it runs can still call Get().
  current_ = nullptr;
}

Engine& Engine::Get() {
  if (!current_) {
    std::fprintf(stderr, "fatal: no Engine is running\n");
    std::abort();
  }
  return *current_;
}

void Engine::Iterate(double frameSeconds) {
  frameSeconds = std::max(frameSeconds, 0.0);
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(frameSeconds);
  unscaledTime_ += frameSeconds;
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  // The cap comes before timeScale, so a long stall moves game time by at most maximumDeltaTime
  // times the scale, while unscaledTime takes the full frame.
  double scaled = std::min(frameSeconds, static_cast<double>(Time::maximumDeltaTime)) * Time::timeScale;
  time_ += scaled;
  const float frameTime = static_cast<float>(time_);
  const float frameDelta = static_cast<float>(scaled);
  Time::time = frameTime;
  Time::deltaTime = frameDelta;

  // 1. Pointer and key events.
  input_.DeliverEvents(scene_, physics_);
  afterInput.Invoke();

  // 2. Fixed steps. Components awaiting Start get it before their first fixed step.
  scene_.RunStarts();
  const double fixed = Time::fixedDeltaTime;
  fixedAccumulator_ += scaled;
  int steps = 0;
  // The 1e-9 absorbs rounding, so a total a hair under one step still runs now. With a step of
  // 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over.
  while (fixedAccumulator_ + 1e-9 >= fixed && steps < config_.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixed;
    fixedTime_ += fixed;
    ++steps;
    Time::fixedTime = static_cast<float>(fixedTime_);
    // Code inside a fixed step reads fixed time through the ordinary clock; the frame's values are
    // restored after the loop.
    Time::time = Time::fixedTime;
    Time::deltaTime = static_cast<float>(fixed);
    Time::inFixedTimeStep = true;
    scene_.RunFixedUpdate();
    physics_.Step();
    Time::inFixedTimeStep = false;
  }
  // At the limit, backlog beyond one step is discarded, so the next frame inherits at most one
  // owed step.
  if (steps == config_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, fixed);
  lastFixedSteps_ = steps;
  Time::time = frameTime;
  Time::deltaTime = frameDelta;

  // 3. Start for new components, then Update; tweens move after the scripts.
  scene_.RunStarts();
  scene_.RunUpdate();
  tweens_.Update(frameDelta);

  // 4. Work posted from other threads, then delayed calls and routines that are due.
  mainThread_.RunPending();
  scheduler_.RunDue();

  // 5. LateUpdate.
  scene_.RunLateUpdate();

  // 6. Render.
  onRender.Invoke();

  // 7. End-of-frame destruction, then a requested scene load.
  scene_.SweepDestroyed(frameDelta);
  if (pendingScene_) {
    int index = *pendingScene_;
    // Cleared before loading, so a LoadScene call from the builder or a sceneLoaded handler is
    // kept for the end of the next frame.
    pendingScene_.reset();
    DoLoadScene(index);
  }
}

void Engine::RegisterScene(int index, const std::string& name, SceneBuilder builder) {
  scenes_[index] = {name, std::move(builder)};
}

bool Engine::LoadScene(int index) {
  if (!scenes_.count(index)) {
    Log::Error("no scene with index " + std::to_string(index));
    return false;
  }
  // A later request in the same frame replaces this one.
  pendingScene_ = index;
  return true;
}

bool Engine::LoadScene(const std::string& name) {
  // The map iterates by index, so if two scenes share a name the lowest index wins.
  for (auto& [index, entry] : scenes_)
    if (entry.name == name) return LoadScene(index);
  Log::Error("no scene named \"" + name + "\"");
  return false;
}

void Engine::LoadSceneImmediately(int index) {
  if (!scenes_.count(index)) {
    Log::Error("no scene with index " + std::to_string(index));
    return;
  }
  DoLoadScene(index);
}

void Engine::DoLoadScene(int index) {
  scene_.Unload(true);
  const SceneEntry& entry = scenes_.at(index);
  // The index and name are set before the builder runs, so objects it creates already see the new
  // scene as active.
  activeSceneIndex_ = index;
  activeSceneName_ = entry.name;
  entry.builder(scene_);
  sceneLoaded.Invoke(activeSceneName_);
}

void Engine::SetApplicationPaused(bool paused) {
  scene_.ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
  applicationPaused.Invoke(paused);
}

void Engine::NotifyQuit() {
  scene_.ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
