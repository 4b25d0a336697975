#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/time/main_thread_queue.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tween_system.h"

namespace engine {

// The engine: one scene and the systems that run it, stepped one frame at a time by
// whoever drives it (the desktop loop, the headless runner, a test, later the browser's
// animation frame). It never owns an endless loop. The frame order is documented in
// docs/frame-order.md.
class Engine {
 public:
  struct Config {
    uint64_t seed = 1;
    // More fixed steps than this in one frame are dropped, so a slow frame never
    // snowballs into slower ones.
    int maxFixedStepsPerFrame = 8;
  };

  Engine() : Engine(Config{}) {}
  explicit Engine(Config config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; there is one at a time.
  static Engine& Get();
  static bool Exists() { return current_ != nullptr; }

  Scene& scene() { return scene_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return physics_; }
  TweenSystem& tweens() { return tweens_; }
  Input& input() { return input_; }
  // Work posted from other threads, run in step 4 of each frame.
  MainThreadQueue& mainThread() { return mainThread_; }

  // One frame of `frameSeconds` real time.
  void Iterate(double frameSeconds);
  // Headless frames step a fixed 1/60 s.
  static constexpr double kHeadlessFrame = 1.0 / 60.0;
  int lastFixedSteps() const { return lastFixedSteps_; }

  // Scenes by name and build index; loading happens at the end of the current frame.
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(int index, const std::string& name, SceneBuilder builder);
  bool LoadScene(int index);
  bool LoadScene(const std::string& name);
  // Loads now (used once at start-up, outside any frame).
  void LoadSceneImmediately(int index);
  int activeSceneIndex() const { return activeSceneIndex_; }
  const std::string& activeSceneName() const { return activeSceneName_; }
  Event<const std::string&> sceneLoaded;

  // Raised in step 1, right after pointer and key events were applied: the UI delivers
  // its clicks here, before any fixed step or Update sees the frame.
  Event<> afterInput;
  // Called in step 6 of the frame by a renderer that subscribed.
  Event<> onRender;

  // Tells every live component, then `applicationPaused`, that the application went to
  // the background (true) or came back (false).
  void SetApplicationPaused(bool paused);
  Event<bool> applicationPaused;
  // The game asked to quit; the driver stops after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Tells every live component the application is quitting.
  void NotifyQuit();

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  void DoLoadScene(int index);

  static inline Engine* current_ = nullptr;
  Config config_;
  Scene scene_;
  Scheduler scheduler_;
  PhysicsWorld physics_;
  TweenSystem tweens_;
  Input input_;
  MainThreadQueue mainThread_;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
  int lastFixedSteps_ = 0;
  std::map<int, SceneEntry> scenes_;
  std::optional<int> pendingScene_;
  int activeSceneIndex_ = -1;
  std::string activeSceneName_;
  bool quitRequested_ = false;
};

// Shorthands for the running engine's scene.
inline void Destroy(GameObject& object, float delay = 0) { Engine::Get().scene().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0) { Engine::Get().scene().Destroy(component, delay); }

}  // namespace engine
