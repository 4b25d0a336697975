/*
 * Plays registered clips on numbered tracks and puts the combined result on the object each frame.
 * Update steps the tracks in turn: UpdateTrack cuts the frame's time at queue handovers, and Play
 * moves one entry through its cycles, raising events and completions. ApplyPose then samples the
 * current entries and hands one merged pose to the driver. Handlers run in the middle of this and
 * may change the tracks, so entry ids tell whether the entry being played is still in place.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// A cycle that comes this close to its end has ended: frame times summed in floats would
// otherwise fall short of an exact end by a hair and hold a completion back a frame.
constexpr float kEndSlack = 1e-5f;
}  // namespace

SkeletonAnimation::SkeletonAnimation() { skins_[kDefaultSkin] = Color::White(); }

const SkeletonClip& SkeletonAnimation::RegisterAnimation(SkeletonClip clip) {
  // Play only looks between 0 and the duration, so an event at 3 s in a 2 s clip is moved to 2 s
  // to be reached at all.
  for (TimelineEvent& e : clip.events) e.time = std::clamp(e.time, 0.0f, std::max(clip.duration, 0.0f));
  // Play raises events in list order; the stable sort keeps events with equal times in the order
  // they were given.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const TimelineEvent& a, const TimelineEvent& b) { return a.time < b.time; });
  std::string name = clip.name;
  // Assigning over an existing entry keeps its address, which playing tracks point at.
  return clips_[name] = std::move(clip);
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const { return clips_.count(name) > 0; }

void SkeletonAnimation::RegisterSkin(std::string name, Color tint) { skins_[std::move(name)] = tint; }

bool SkeletonAnimation::SetSkin(const std::string& name) {
  if (!skins_.count(name)) {
    Log::Warning("skeleton on \"" + gameObject().name() + "\" has no skin \"" + name + "\"");
    return false;
  }
  skin_ = name;
  return true;
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonClip* clip = FindClip(name, "play");
  if (!clip || !ValidTrack(track)) return false;
  Track& t = tracks_[track];
  // The new entry has a new id, which is how a Play still running on this track learns that it was
  // replaced.
  t.current = MakeEntry(*clip, loop, 0);
  t.queue.clear();
  return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  const SkeletonClip* clip = FindClip(name, "queue");
  if (!clip || !ValidTrack(track)) return false;
  Track& t = tracks_[track];
  Entry entry = MakeEntry(*clip, loop, delay);
  if (!t.current) {
    t.current = entry;
    return true;
  }
  // Only the front of the queue has a known start, measured in the current entry's time. Later
  // entries get theirs in UpdateTrack when they reach the front.
  if (t.queue.empty()) entry.startAt = StartAt(*t.current, delay);
  t.queue.push_back(entry);
  return true;
}

const std::string& SkeletonAnimation::AnimationName(int track) const {
  static const std::string kNone;
  auto it = tracks_.find(track);
  if (it == tracks_.end() || !it->second.current) return kNone;
  return it->second.current->clip->name;
}

void SkeletonAnimation::SetToSetupPose() { pose_.Reset(transform()); }

void SkeletonAnimation::SetTimeScale(float scale) { timeScale_ = std::max(scale, 0.0f); }

void SkeletonAnimation::SetFlipX(bool flip) { pose_.SetFlipX(transform(), flip); }

Color SkeletonAnimation::tint() const {
  // The lookup cannot miss: the constructor registers the default skin, and SetSkin accepts only
  // registered names.
  Color c = skins_.at(skin_);
  c.a *= pose_.alpha();
  return c;
}

void SkeletonAnimation::Update() {
  const float seconds = Time::deltaTime * timeScale_;
  // Handlers may add tracks; walk the ones that were there.
  trackIndices_.clear();
  for (auto& [index, track] : tracks_) trackIndices_.push_back(index);
  for (size_t i = 0, n = trackIndices_.size(); i < n; ++i) UpdateTrack(trackIndices_[i], seconds);
  ApplyPose();
}

const SkeletonClip* SkeletonAnimation::FindClip(const std::string& name, const char* action) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return &it->second;
  Log::Warning(std::string("skeleton on \"") + gameObject().name() + "\" cannot " + action +
               " unknown animation \"" + name + "\"");
  return nullptr;
}

bool SkeletonAnimation::ValidTrack(int track) const {
  if (track >= 0) return true;
  Log::Warning("skeleton on \"" + gameObject().name() + "\": no track " + std::to_string(track));
  return false;
}

SkeletonAnimation::Entry SkeletonAnimation::MakeEntry(const SkeletonClip& clip, bool loop, float delay) {
  Entry e;
  e.id = ++lastEntryId_;
  e.clip = &clip;
  e.loop = loop;
  e.delay = delay;
  return e;
}

// A loop ends with its present cycle: duration 2, time 5 and local 1 give an end at 6, and a delay
// of -0.5 makes that 5.5. A one-shot that has already ended counts its delay from now.
float SkeletonAnimation::StartAt(const Entry& current, float delay) {
  const float d = current.clip->duration;
  float end;
  if (d <= 0)
    end = current.time;
  else if (current.loop)
    end = current.time - current.local + d;
  else
    end = std::max(d, current.time);
  return std::max(0.0f, end + delay);
}

// Spends the frame across as many entries as it reaches. With 0.1 s to play, the current entry at
// 0.95 and the next due at 1.0, the first plays 0.05 s and the next gets the other 0.05 s, so no
// time is lost at a handover.
void SkeletonAnimation::UpdateTrack(int track, float seconds) {
  float remaining = seconds;
  while (true) {
    Track& t = tracks_[track];
    if (!t.current) return;
    const uint64_t id = t.current->id;
    if (t.queue.empty() || t.current->time + remaining + kEndSlack < t.queue.front().startAt) {
      Play(track, id, remaining);
      return;
    }
    const float step = std::max(0.0f, t.queue.front().startAt - t.current->time);
    if (!Play(track, id, step) || t.queue.empty()) return;
    // The slack lets a handover happen a hair early, when the step is slightly longer than what
    // remains.
    remaining = std::max(0.0f, remaining - step);
    t.current = t.queue.front();
    t.queue.pop_front();
    if (!t.queue.empty()) t.queue.front().startAt = StartAt(*t.current, t.queue.front().delay);
  }
}

// Each pass covers one cycle or the part of it that the time reaches. Events from the start of the
// span up to, but not including, its end are raised; one exactly at the end waits for the next
// call, so it is not raised twice. When the cycle ends there is no next call for it, so the end is
// included.
bool SkeletonAnimation::Play(int track, uint64_t id, float seconds) {
  // SetAnimation overwrites the entry in place, so after each handler the id is checked before
  // anything is written through this pointer.
  Entry* e = &*tracks_[track].current;
  const SkeletonClip& clip = *e->clip;
  const float d = std::max(clip.duration, 0.0f);
  float remaining = seconds;
  while (!e->done) {
    const float from = e->local;
    const bool ends = remaining + kEndSlack >= d - from;
    const float to = ends ? d : from + remaining;
    for (size_t i = 0; i < clip.events.size(); ++i) {
      const float at = clip.events[i].time;
      if (at < from || at > to || (at == to && !ends)) continue;
      // Copied because a handler may register the clip again, which overwrites its events during
      // the call.
      std::string name = clip.events[i].name;
      onEvent.Invoke(track, name);
      if (!IsCurrent(track, id)) return false;
    }
    if (!ends) {
      e->local = to;
      break;
    }
    remaining -= d - from;
    if (remaining < kEndSlack) remaining = 0;
    // A zero-length animation completes once, even when asked to loop.
    if (!e->loop || d <= kEndSlack) {
      e->done = true;
      e->local = d;
    } else {
      e->local = 0;
    }
    std::string name = clip.name;
    onComplete.Invoke(track, name);
    if (!IsCurrent(track, id)) return false;
  }
  // Runs on while a finished animation holds its last pose, so an entry queued with a positive
  // delay still gets its turn.
  e->time += seconds;
  return true;
}

// Compares ids, not clips, so restarting the same animation also counts as a replacement.
bool SkeletonAnimation::IsCurrent(int track, uint64_t id) const {
  auto it = tracks_.find(track);
  return it != tracks_.end() && it->second.current && it->second.current->id == id;
}

void SkeletonAnimation::ApplyPose() {
  Pose pose;
  // The map iterates in ascending track order, which is what lets higher tracks override lower
  // ones.
  for (auto& [index, track] : tracks_)
    if (track.current) pose.Overlay(track.current->clip->motion.Sample(track.current->local));
  pose_.Apply(transform(), pose);
}

}  // namespace engine
