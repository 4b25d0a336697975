/*
 * Keeps the list of requested tweens and advances them once per Update. A request becomes an entry
 * that pairs timing state with a track; Advance runs its delay, clock and easing, then hands the
 * eased progress to the track. Stopping or replacing only marks an entry, and Update erases marked
 * entries after its pass. That order is what lets callbacks request and stop tweens while the list
 * is being walked.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_track.h"

namespace engine {
namespace {

// Negative, zero and NaN settings all mean "none".
float NonNegative(float v) { return v > 0 ? v : 0.0f; }

// Runs before requests are compared: a NaN setting never equals itself, so the same request would
// otherwise look new each time. A speed of -3 becomes 0, which makes the time setting apply.
TweenArgs Sanitized(TweenArgs args) {
  args.speed = NonNegative(args.speed);
  args.time = NonNegative(args.time);
  args.delay = NonNegative(args.delay);
  return args;
}

bool Alive(const GameObject* object) { return object && !object->IsDestroying(); }

}  // namespace

// Defined here because the header only forward-declares TweenTrack, and destroying the entries
// needs its full type.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::MoveTo(GameObject& object, Vec3 target, TweenArgs args) {
  auto track = std::make_unique<LineMoveTrack>(target, args.isLocal, args.orientToPath);
  Request(object, Channel::movement, std::move(track), std::move(args));
}

void TweenSystem::MoveAlongPath(GameObject& object, std::vector<Vec3> points, TweenArgs args) {
  // Returning before Request also leaves a movement already running on the object untouched.
  if (points.empty()) {
    Log::Warning("MoveAlongPath on \"" + object.name() + "\" with no points; ignored");
    return;
  }
  auto track = std::make_unique<PathMoveTrack>(std::move(points), args.isLocal, args.orientToPath);
  Request(object, Channel::movement, std::move(track), std::move(args));
}

void TweenSystem::ScaleTo(GameObject& object, Vec3 scale, TweenArgs args) {
  Request(object, Channel::scale, std::make_unique<ScaleTrack>(scale), std::move(args));
}

void TweenSystem::ValueTo(GameObject& owner, float from, float to, TweenArgs args,
                          std::function<void(float)> onUpdate) {
  Request(owner, Channel::value, std::make_unique<ValueTrack<float>>(from, to, std::move(onUpdate)), std::move(args));
}

void TweenSystem::ValueTo(GameObject& owner, Vec3 from, Vec3 to, TweenArgs args, std::function<void(Vec3)> onUpdate) {
  Request(owner, Channel::value, std::make_unique<ValueTrack<Vec3>>(from, to, std::move(onUpdate)), std::move(args));
}

void TweenSystem::ValueTo(GameObject& owner, Color from, Color to, TweenArgs args,
                          std::function<void(Color)> onUpdate) {
  Request(owner, Channel::value, std::make_unique<ValueTrack<Color>>(from, to, std::move(onUpdate)), std::move(args));
}

// Expects sanitized args, as the stored ones are. Space and orientation are compared inside
// SameTarget; the name and callbacks are not compared.
bool TweenSystem::Identical(const Entry& running, const TweenTrack& track, const TweenArgs& args) {
  const TweenArgs& r = running.args;
  return r.speed == args.speed && r.time == args.time && r.delay == args.delay && r.easeType == args.easeType &&
         r.loopType == args.loopType && running.track->SameTarget(track);
}

void TweenSystem::Request(GameObject& object, Channel channel, std::unique_ptr<TweenTrack> track, TweenArgs args) {
  if (object.IsDestroying()) return;
  args = Sanitized(std::move(args));
  for (auto& entry : tweens_) {
    Entry& e = *entry;
    // Finished entries can still be in the list until the pass ends, and must not block or absorb
    // a new request.
    if (e.done || e.channel != channel || e.object.id() != object.handle()) continue;
    if (channel == Channel::value) {
      if (!args.name.empty() && e.args.name == args.name) StopEntry(e);
      continue;
    }
    // Keeps the running tween's progress, so asking for the same move every frame does not restart
    // it.
    if (Identical(e, *track, args)) return;
    StopEntry(e);
  }
  auto entry = std::make_unique<Entry>();
  entry->object = Ref<GameObject>(object);
  entry->channel = channel;
  entry->delayLeft = args.delay;
  entry->args = std::move(args);
  entry->track = std::move(track);
  // May reallocate the vector during a pass. Entries are separate heap objects, so the reference
  // held by Advance stays valid.
  tweens_.push_back(std::move(entry));
}

void TweenSystem::StopEntry(Entry& entry) {
  entry.done = true;
  entry.stopped = true;
}

template <class Match>
void TweenSystem::StopWhere(const GameObject& object, Match match) {
  for (auto& entry : tweens_)
    if (!entry->done && entry->object.id() == object.handle() && match(*entry)) StopEntry(*entry);
}

void TweenSystem::Stop(const GameObject& object) {
  StopWhere(object, [](const Entry&) { return true; });
}

void TweenSystem::StopByName(const GameObject& object, const std::string& name) {
  // Applies to all channels; an empty name matches tweens that were given none.
  StopWhere(object, [&name](const Entry& e) { return e.args.name == name; });
}

void TweenSystem::StopValueTweens(const GameObject& object) {
  StopWhere(object, [](const Entry& e) { return e.channel == Channel::value; });
}

bool TweenSystem::IsTweening(const GameObject& object) const {
  if (object.IsDestroying()) return false;
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& e) { return !e->done && e->object.id() == object.handle(); });
}

void TweenSystem::Update(float deltaTime) {
  // A nested call from a callback would otherwise erase entries the outer pass is still using.
  if (updating_) return;
  updating_ = true;
  deltaTime = NonNegative(deltaTime);
  // Tweens requested from callbacks during the pass are appended and wait for the next one.
  const size_t count = tweens_.size();
  // Indexed because a callback's request can invalidate iterators; nothing is erased before the
  // loop ends.
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *tweens_[i];
    if (!e.done) Advance(e, deltaTime);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& e) { return e->done; });
}

void TweenSystem::Advance(Entry& e, float deltaTime) {
  GameObject* object = e.object.get();
  if (!Alive(object)) {
    StopEntry(e);
    return;
  }
  // Returns before any time is counted, which is what pauses both delay and progress.
  if (!object->activeInHierarchy()) return;

  float step = deltaTime;
  if (!e.begun) {
    if (e.delayLeft > step) {
      e.delayLeft -= step;
      return;
    }
    // Time beyond the delay goes to the tween: with 0.1 s of delay left and a 0.25 s step, it
    // advances 0.15 s at once.
    step -= e.delayLeft;
    e.delayLeft = 0;
    e.begun = true;
    float size = e.track->Begin(*object);
    // A change of 12 units at speed 6 lasts 2 seconds.
    e.duration = e.args.speed > 0 ? size / e.args.speed : e.args.time;
    if (e.args.onStart) {
      e.args.onStart();
      if (e.stopped || !Alive(object)) {
        StopEntry(e);
        return;
      }
    }
  }

  e.elapsed += step;
  float progress = 1;
  bool finished = false;
  const float d = e.duration;
  // With no duration, progress stays 1: a once-tween finishes in this step, while a looping one
  // holds its end value.
  if (d <= 0) {
    finished = e.args.loopType == LoopType::none;
  } else if (e.args.loopType == LoopType::none) {
    finished = e.elapsed >= d;
    progress = finished ? 1.0f : e.elapsed / d;
  } else if (e.args.loopType == LoopType::loop) {
    if (e.elapsed >= d) {
      // Keeps the excess so loops do not drift: with d = 1, an elapsed 1.25 continues at 0.25.
      e.elapsed = std::fmod(e.elapsed, d);
      e.lastProgress = 0;  // the jump back to the start is not travel
    }
    progress = e.elapsed / d;
  } else {
    // One period covers both directions: with d = 1, an elapsed 1.5 gives progress 0.5 on the way
    // back.
    e.elapsed = std::fmod(e.elapsed, 2 * d);
    progress = e.elapsed <= d ? e.elapsed / d : 2 - e.elapsed / d;
  }

  const float eased = Ease(e.args.easeType, progress);
  const float travel = eased - e.lastProgress;
  e.lastProgress = eased;
  e.track->Apply(*object, eased, travel);
  // Apply can run a value callback that stops this tween, and onComplete must then stay silent.
  if (e.stopped || !Alive(object)) {
    StopEntry(e);
    return;
  }
  if (!finished) return;
  // Done before onComplete, so a request made from it never counts as identical to this.
  e.done = true;
  if (e.args.onComplete) e.args.onComplete();
}

void TweenSystem::Clear() {
  // Freeing entries during a pass would destroy the one being advanced, so they are marked and
  // Update erases them.
  if (updating_) {
    for (auto& e : tweens_) StopEntry(*e);
    return;
  }
  tweens_.clear();
}

}  // namespace engine
