#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/motion.h"
#include "engine/anim/pose_driver.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// A named moment inside an animation (a boss throws its shot on "fire").
struct TimelineEvent {
  float time = 0;  // seconds from the animation's start
  std::string name;
};

struct SkeletonClip {
  std::string name;
  float duration = 0;  // seconds
  // Keyed in seconds, 0 to duration.
  Motion motion;
  std::vector<TimelineEvent> events;
};

// Stands in for a skeletal animation runtime. Animations play on numbered tracks; each
// track has one current animation and a queue of animations waiting to follow it. Every
// frame the tracks pose the object in order, a higher track overriding the channels it
// animates. A finished animation that does not loop holds its last pose and stays the
// track's current animation until something replaces it. Runs on scaled game time.
class SkeletonAnimation : public Component {
 public:
  static constexpr char kDefaultSkin[] = "default";

  SkeletonAnimation();

  // Registering a name again replaces that animation.
  const SkeletonClip& RegisterAnimation(SkeletonClip clip);
  bool HasAnimation(const std::string& name) const;
  void RegisterSkin(std::string name, Color tint);

  // Unknown names are logged and change nothing; these return whether the name was known.
  bool SetSkin(const std::string& name);
  // Plays from the start now, dropping what was queued on the track.
  bool SetAnimation(int track, const std::string& name, bool loop);
  // Queues after the last animation on the track: it starts `delay` seconds after that
  // one's end (for a looping one, the end of the cycle playing when it is reached; a
  // negative delay cuts it short). On an empty track it starts at once.
  bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0);

  // The track's current animation, or "" for an empty track.
  const std::string& AnimationName(int track = 0) const;
  const std::string& skin() const { return skin_; }

  // Neutral pose: scale 1, no offset or rotation, alpha 1, frame 0. The playing
  // animations pose the object again from the next frame.
  void SetToSetupPose();

  // Playback rate; 0 freezes every track, negative is taken as 0.
  void SetTimeScale(float scale);
  float timeScale() const { return timeScale_; }

  // Mirrors the object horizontally.
  void SetFlipX(bool flip);
  bool flipX() const { return pose_.flipX(); }

  // For the renderer: the skin's tint with the animated alpha, and the sprite frame.
  Color tint() const;
  float alpha() const { return pose_.alpha(); }
  int frame() const { return pose_.frame(); }

  // (track, animation name): an animation played to its end; a looping one raises it
  // at the end of every cycle.
  Event<int, const std::string&> onComplete;
  // (track, event name): a timeline event was passed.
  Event<int, const std::string&> onEvent;

  void Update() override;

 private:
  struct Entry {
    uint64_t id = 0;
    const SkeletonClip* clip = nullptr;
    bool loop = false;
    float delay = 0;
    // Seconds since the entry started, and seconds into the cycle playing.
    float time = 0;
    float local = 0;
    // Played to its end (never set for a loop).
    bool done = false;
    // When (in the current entry's time) the first queued entry takes over.
    float startAt = 0;
  };
  struct Track {
    std::optional<Entry> current;
    std::deque<Entry> queue;
  };

  const SkeletonClip* FindClip(const std::string& name, const char* action) const;
  bool ValidTrack(int track) const;
  Entry MakeEntry(const SkeletonClip& clip, bool loop, float delay);
  // Time in `current` at which an entry queued right after it, with `delay`, starts.
  static float StartAt(const Entry& current, float delay);
  void UpdateTrack(int track, float seconds);
  // Moves the entry on by `seconds`, raising its events and completions; false when a
  // handler replaced it.
  bool Play(int track, uint64_t id, float seconds);
  bool IsCurrent(int track, uint64_t id) const;
  void ApplyPose();

  std::map<std::string, SkeletonClip> clips_;
  std::map<std::string, Color> skins_;
  std::map<int, Track> tracks_;
  // Update's list of the tracks to step, kept to spare one each frame.
  std::vector<int> trackIndices_;
  std::string skin_ = kDefaultSkin;
  float timeScale_ = 1;
  uint64_t lastEntryId_ = 0;
  PoseDriver pose_;
};

}  // namespace engine
