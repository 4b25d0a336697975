#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_args.h"

namespace engine {

class GameObject;
class TweenTrack;

// Runs every tween, once a frame after the scripts' Update, on scaled game time. Game code
// normally goes through the engine::Tween functions (tween.h), which forward here.
//
// Channels: each object has at most one movement (MoveTo / MoveAlongPath) and one scale
// tween. A new request identical to the running one on its channel (same kind, target or
// path, space, orientation, speed, time, delay, easing and loop) is ignored, and so are its
// callbacks; a different one replaces it, and the replaced tween ends without its
// onComplete. Value tweens are a channel of their own and any number can run per object;
// a named one replaces a running value tween of the same name on the same object.
//
// Lifetime: tweens hold handles to their object. When it is destroyed (from the Destroy
// call on) its tweens stop silently. While it is inactive in the hierarchy its tweens
// pause, delay included, and carry on where they were once it is active again.
//
// Timing: the start value is read when the delay is over. A tween requested before this
// frame's tween pass (in a script's Update, say) advances in that pass; one requested
// from a tween callback during the pass starts in the next frame.
//
// Callbacks may request and stop tweens and destroy objects freely: stopped tweens are
// marked during the pass and removed after it.
class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void MoveTo(GameObject& object, Vec3 target, TweenArgs args);
  void MoveAlongPath(GameObject& object, std::vector<Vec3> points, TweenArgs args);
  void ScaleTo(GameObject& object, Vec3 scale, TweenArgs args);
  void ValueTo(GameObject& owner, float from, float to, TweenArgs args, std::function<void(float)> onUpdate);
  void ValueTo(GameObject& owner, Vec3 from, Vec3 to, TweenArgs args, std::function<void(Vec3)> onUpdate);
  void ValueTo(GameObject& owner, Color from, Color to, TweenArgs args, std::function<void(Color)> onUpdate);

  // Stopping never calls onComplete.
  void Stop(const GameObject& object);
  void StopByName(const GameObject& object, const std::string& name);
  void StopValueTweens(const GameObject& object);
  // Whether the object has a tween running or waiting out its delay (paused ones count).
  bool IsTweening(const GameObject& object) const;

  // The frame's pass, and dropping everything (without callbacks) at shutdown.
  void Update(float deltaTime);
  void Clear();

 private:
  enum class Channel { movement, scale, value };
  struct Entry {
    Ref<GameObject> object;
    Channel channel;
    TweenArgs args;
    std::unique_ptr<TweenTrack> track;
    float delayLeft = 0, elapsed = 0, duration = 0;
    float lastProgress = 0;
    bool begun = false;
    // No longer advanced; removed after the pass.
    bool done = false;
    // Ended from outside (stop, replacement, its object dying): no onComplete.
    bool stopped = false;
  };

  void Request(GameObject& object, Channel channel, std::unique_ptr<TweenTrack> track, TweenArgs args);
  void Advance(Entry& entry, float deltaTime);
  static bool Identical(const Entry& running, const TweenTrack& track, const TweenArgs& args);
  static void StopEntry(Entry& entry);
  template <class Match>
  void StopWhere(const GameObject& object, Match match);

  std::vector<std::unique_ptr<Entry>> tweens_;
  bool updating_ = false;
};

}  // namespace engine
