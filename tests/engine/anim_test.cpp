/*
 * Exercises the animator, key tracks and skeletal animation by stepping a headless engine frame by
 * frame. The Make functions build shared fixtures, and the tests count frames from them, so a
 * changed duration or event time there shifts the expectations here. Checks near a boundary keep a
 * few frames' distance, because summed frame times are not exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/key_track.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

// A count of zero or less runs no frame, which the loop-queueing test can rely on.
void Step(Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.Iterate(Engine::kHeadlessFrame);
}

// Converts at 60 frames a second, rounding to the nearest: 0.45 s is 27 frames. Truncating could
// lose a frame when the product falls just below a whole number.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

// Collects warnings while alive.
struct WarningLog {
  // The sink captures this, so the object must stay in place while it is installed.
  WarningLog() {
    Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Warning) lines.emplace_back(line);
    });
  }
  // Removes the sink before the lines it writes to are destroyed.
  ~WarningLog() { Log::SetSink(nullptr); }
  std::vector<std::string> lines;
};

// A dialog's animator: "show" grows and fades in, "hide" the reverse; both return to Idle.
Animator& MakeDialogAnimator(GameObject& obj, std::vector<std::string>* history = nullptr) {
  Animator& anim = obj.AddComponent<Animator>();
  Motion show;
  show.scale = {{0, 0.6f}, {0.7f, 1.05f, KeyEase::OutSine}, {1, 1}};
  show.alpha = {{0, 0}, {1, 1}};
  show.offset = {{0, Vec3{0, -1, 0}}, {1, Vec3{}}};
  Motion hide;
  hide.scale = {{0, 1}, {1, 0.6f}};
  hide.alpha = {{0, 1}, {1, 0}};
  anim.AddState("show", 0.5f, show);
  anim.AddState("hide", 0.5f, hide);
  anim.AddTransition("Idle", "show", "show");
  anim.AddTransition("Idle", "hide", "hide");
  // Subscribed before the first step, so the history includes the initial entry into Idle.
  if (history) {
    anim.onStateEntered += [history](const std::string& s) { history->push_back("enter " + s); };
    anim.onStateFinished += [history](const std::string& s) { history->push_back("finish " + s); };
  }
  return anim;
}

TEST(Animator, IsInItsRestStateBeforeAndAfterStart) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("dialog");
  std::vector<std::string> history;
  Animator& anim = MakeDialogAnimator(obj, &history);
  // A dialog asks for the rest state in the frame it was made, before its first Update.
  EXPECT_TRUE(anim.IsInState("Idle"));
  // The entry into Idle is reported by the first frame, once, although the state could be queried
  // before.
  Step(e, 1);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_EQ(history, (std::vector<std::string>{"enter Idle"}));
}

TEST(Animator, TriggeredStatePlaysForItsDurationAtAnySpeedThenReturnsToRest) {
  for (float speed : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(speed);
    Engine e;
    std::vector<std::string> history;
    Animator& anim = MakeDialogAnimator(e.scene().CreateObject("dialog"), &history);
    anim.SetSpeed(speed);
    anim.SetTrigger("show");
    // Speed divides the duration: 0.5 s takes 30 frames at speed 1, 60 at 0.5 and 15 at 2.
    const int frames = Frames(0.5f / speed);
    Step(e, frames / 2);
    EXPECT_TRUE(anim.IsInState("show"));
    EXPECT_NEAR(anim.normalizedTime(), 0.5f, 0.05f);
    // Stops about two frames short of the end, and the next four cross it: at speed 1 that is
    // frame 28, then 32.
    Step(e, frames / 2 - 2);
    EXPECT_TRUE(anim.IsInState("show"));
    Step(e, 4);
    EXPECT_TRUE(anim.IsInState("Idle"));
    // Three more durations would show a second "show" if the trigger were still set.
    Step(e, frames * 3);
    EXPECT_TRUE(anim.IsInState("Idle")) << "the trigger was consumed";
    EXPECT_EQ(history, (std::vector<std::string>{"enter Idle", "enter show", "finish show", "enter Idle"}));
  }
}

TEST(Animator, TriggerWithoutATransitionHereWaitsUntilTakenOrReset) {
  Engine e;
  Animator& anim = MakeDialogAnimator(e.scene().CreateObject("dialog"));
  anim.SetTrigger("show");
  Step(e, 2);
  anim.SetTrigger("hide");  // only Idle answers "hide"
  // The 30 frames on top of the first two outlast "show", so the waiting "hide" has been taken but
  // not finished.
  Step(e, Frames(0.5f));
  EXPECT_TRUE(anim.IsInState("hide")) << "taken as soon as the animator was back in Idle";
  Step(e, Frames(1.0f));
  EXPECT_TRUE(anim.IsInState("Idle"));

  anim.SetTrigger("show");
  Step(e, 2);
  anim.SetTrigger("hide");
  // Withdrawn while "show" still plays, so nothing is pending when Idle returns.
  anim.ResetTrigger("hide");
  Step(e, Frames(1.0f));
  EXPECT_TRUE(anim.IsInState("Idle"));
}

TEST(Animator, BoolTransitionsFollowTheValueAndNeverRestartTheSameState) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("toast");
  Animator& anim = obj.AddComponent<Animator>();
  AnimatorState in;
  in.name = "in";
  in.duration = 0.25f;
  // Holding keeps "in" current after its 0.25 s, until the bool turns false; "out" doesn't hold
  // and falls back to Idle.
  in.hold = true;
  anim.AddState(in);
  anim.AddState("out", 0.25f);
  anim.AddState("alarm", 0.2f).loop = true;
  anim.AddBoolTransition("Idle", "in", "show", true);
  anim.AddBoolTransition("in", "out", "show", false);
  // Any state includes "alarm" itself, so the condition stays true while it plays; that is the
  // case the entry count checks.
  anim.AddBoolTransition(Animator::kAnyState, "alarm", "danger", true);
  int entries = 0;
  anim.onStateEntered += [&](const std::string&) { ++entries; };

  Step(e, 5);
  EXPECT_TRUE(anim.IsInState("Idle"));
  anim.SetBool("show", true);
  EXPECT_TRUE(anim.GetBool("show"));
  Step(e, Frames(1.0f));
  EXPECT_TRUE(anim.IsInState("in")) << "a held state stays after its end";
  EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
  anim.SetBool("show", false);
  Step(e, 2);
  EXPECT_TRUE(anim.IsInState("out"));
  Step(e, Frames(0.5f));
  EXPECT_TRUE(anim.IsInState("Idle"));

  const int before = entries;
  anim.SetBool("danger", true);
  // One second covers about five 0.2 s cycles, so neither looping nor the held bool may count as
  // an entry.
  Step(e, Frames(1.0f));
  EXPECT_TRUE(anim.IsInState("alarm"));
  EXPECT_EQ(entries, before + 1) << "a holding condition must not re-enter its own state";
}

TEST(Animator, PosesTheObjectAndHoldsTheLastPoseInRest) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("dialog");
  // A position and scale other than the defaults show that the motion is applied relative to the
  // object's own.
  obj.transform().SetLocalPosition({2, 3, 0});
  obj.transform().SetLocalScale(2.0f);
  Animator& anim = MakeDialogAnimator(obj);
  Step(e, 1);
  EXPECT_FLOAT_EQ(anim.alpha(), 1.0f);

  anim.SetTrigger("show");
  // One frame is about 1/30 of the 0.5 s state, so alpha is near 0 and the scale only slightly
  // above 2 * 0.6.
  Step(e, 1);
  EXPECT_LT(anim.alpha(), 0.1f);
  EXPECT_LT(obj.transform().localScale().x, 2.0f * 0.7f) << "scale multiplies the object's own";
  Step(e, Frames(0.5f));
  ASSERT_TRUE(anim.IsInState("Idle"));
  EXPECT_FLOAT_EQ(anim.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2.0f);
  EXPECT_NEAR(obj.transform().localPosition().y, 3.0f, 1e-5f) << "the offset came back to zero";

  anim.SetTrigger("hide");
  Step(e, Frames(0.5f) + 2);
  ASSERT_TRUE(anim.IsInState("Idle"));
  EXPECT_FLOAT_EQ(anim.alpha(), 0.0f) << "a closed dialog must not pop back to full alpha";
  // "hide" ends at scale 0.6, which times the object's own 2 gives 1.2, and rest keeps it.
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2.0f * 0.6f);
}

TEST(Animator, FinishHandlerCanMoveTheAnimatorOn) {
  Engine e;
  Animator& anim = MakeDialogAnimator(e.scene().CreateObject("dialog"));
  // Runs as "show" ends, in time for Play to take the place of the return to Idle.
  anim.onStateFinished += [&](const std::string& s) {
    if (s == "show") anim.Play("hide");
  };
  anim.SetTrigger("show");
  Step(e, Frames(0.5f) + 2);
  EXPECT_TRUE(anim.IsInState("hide")) << "the handler's choice wins over the rest state";

  // Created after the stepping, so the one line counted comes from the unknown state name.
  WarningLog log;
  anim.Play("no such state");
  EXPECT_TRUE(anim.IsInState("hide"));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(KeyTrack, SamplesBetweenKeysWithTheLaterKeysEase) {
  const KeyTrack<float> scale = {{0, 0.6f}, {0.7f, 1.05f, KeyEase::OutSine}, {1, 1}};
  const KeyTrack<float> blink = {{0, 1}, {0.5f, 0, KeyEase::Step}};
  const KeyTrack<float> pop = {{0, 0}, {1, 1, KeyEase::OutBack}};
  const KeyTrack<int> frames = {{0.2f, 2}, {0, 0}, {0.1f, 1}};  // any order
  // Worked values: 0.35 is halfway to the key at 0.7, so the sine ease gives 0.6 + 0.45 * 0.7071,
  // about 0.918. 0.85 is midway between 1.05 and 1, hence 1.025. The back ease at 0.6 has u =
  // -0.4, and 1 + u * u * (2.70158 * u + 1.70158) is about 1.099.
  const struct {
    const char* what;
    const KeyTrack<float>& track;
    float time, expected;
  } cases[] = {
      {"before the first key holds", scale, -1, 0.6f},
      {"on a key", scale, 0.7f, 1.05f},
      {"eased segment", scale, 0.35f, 0.6f + 0.45f * std::sin(0.5f * 1.5707964f)},
      {"linear segment", scale, 0.85f, 1.025f},
      {"after the last key holds", scale, 3, 1},
      {"step holds until its key", blink, 0.49f, 1},
      {"step at its key", blink, 0.5f, 0},
      {"back overshoots", pop, 0.6f, 1.0f + 0.16f * (2.70158f * -0.4f + 1.70158f)},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.track.Sample(c.time), c.expected, 1e-5f) << c.what;

  // Integer tracks don't blend: at 0.19 the value is still 1, and it becomes 2 only at the 0.2
  // key.
  const struct {
    float time;
    int expected;
  } frameCases[] = {{0, 0}, {0.09f, 0}, {0.1f, 1}, {0.19f, 1}, {0.5f, 2}};
  for (const auto& c : frameCases) EXPECT_EQ(frames.Sample(c.time), c.expected) << c.time;

  // Vectors blend per component: halfway between (0, -1, 0) and (2, 1, 0) lies (1, 0, 0).
  const KeyTrack<Vec3> offset = {{0, Vec3{0, -1, 0}}, {1, Vec3{2, 1, 0}}};
  EXPECT_EQ(offset.Sample(0.5f), (Vec3{1, 0, 0}));
}

// A skeleton with a once-only attack, a looping walk with a step event, and an idle.
SkeletonAnimation& MakeSkeleton(GameObject& obj) {
  SkeletonAnimation& skel = obj.AddComponent<SkeletonAnimation>();
  // The fields are name, length, motion and timed events, so "fire" comes 0.3 s into the 0.5 s
  // clip.
  skel.RegisterAnimation({"attack", 0.5f, {}, {{0.3f, "fire"}}});
  SkeletonClip walk{"walk", 0.5f, {}, {{0, "lift"}, {0.3f, "step"}}};
  walk.motion.frame = {{0, 0}, {0.25f, 1}};
  skel.RegisterAnimation(walk);
  SkeletonClip idle{"idle", 1.0f, {}, {}};
  // A single key holds for the whole clip, so alpha 0.5 marks "idle" as the clip posing the
  // skeleton.
  idle.motion.alpha = {{0, 0.5f}};
  skel.RegisterAnimation(idle);
  return skel;
}

TEST(SkeletonAnimation, QueuedAnimationFollowsTheCurrentOneOrItHoldsItsEnd) {
  for (bool queueIdle : {true, false}) {
    SCOPED_TRACE(queueIdle);
    Engine e;
    SkeletonAnimation& skel = MakeSkeleton(e.scene().CreateObject("cat"));
    std::vector<std::string> completes, events;
    skel.onComplete += [&](int, const std::string& name) { completes.push_back(name); };
    skel.onEvent += [&](int, const std::string& name) { events.push_back(name); };
    ASSERT_TRUE(skel.SetAnimation(0, "attack", false));
    if (queueIdle) {
      ASSERT_TRUE(skel.AddAnimation(0, "idle", true, 0));
    }
    // Frame 27 of the 30 that "attack" lasts; the next step reaches frame 33, past its end.
    Step(e, Frames(0.45f));
    EXPECT_EQ(skel.AnimationName(), "attack");
    Step(e, Frames(0.1f));
    EXPECT_EQ(skel.AnimationName(), queueIdle ? "idle" : "attack");
    // Ends at about 1.15 s, before the queued "idle" finishes its first cycle at 1.5 s, so
    // "attack" is the only completion either way.
    Step(e, Frames(0.6f));
    EXPECT_EQ(completes, std::vector<std::string>{"attack"});
    EXPECT_EQ(events, std::vector<std::string>{"fire"});
    EXPECT_FLOAT_EQ(skel.alpha(), queueIdle ? 0.5f : 1.0f);
  }
}

TEST(SkeletonAnimation, AddedAfterALoopStartsAtTheEndOfItsCycle) {
  // (cycle length, frames played before queueing). The 0.1 s loop queued after 12
  // frames is one where the summed frame times fall a hair short of the cycle's end.
  const struct {
    float cycle;
    int framesBefore;
  } cases[] = {{0.5f, 36}, {0.1f, 12}, {0.7f, 50}, {0.35f, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cycle);
    for (float delay : {0.0f, 0.05f}) {
      SCOPED_TRACE(delay);
      Engine e;
      SkeletonAnimation& skel = MakeSkeleton(e.scene().CreateObject("boss"));
      skel.RegisterAnimation({"spin", c.cycle, {}, {{0, "begin"}}});
      int completes = 0, begins = 0;
      skel.onComplete += [&](int, const std::string& name) { completes += name == "spin"; };
      skel.onEvent += [&](int, const std::string& name) { begins += name == "begin"; };
      skel.SetAnimation(0, "spin", true);
      Step(e, c.framesBefore);
      // Measured, not calculated, because after 12 frames of the 0.1 s loop the second completion
      // may or may not have been raised yet.
      const int completedBefore = completes;
      // End of the cycle now playing: for 0.5 s and 36 frames, one cycle is complete and the next
      // ends at 1.0 s.
      const float cycleEnd = c.cycle * static_cast<float>(completedBefore + 1);
      skel.AddAnimation(0, "attack", false, delay);
      // Stops 0.03 s before the switch is due; the 0.1 s step below then crosses it. In the 0.5 s
      // case without delay, those are frames 58 and 64 around frame 60.
      Step(e, Frames(cycleEnd + delay - 0.03f) - c.framesBefore);
      EXPECT_EQ(skel.AnimationName(), "spin");
      Step(e, Frames(0.1f));
      EXPECT_EQ(skel.AnimationName(), "attack");
      EXPECT_EQ(completes, completedBefore + 1) << "the cycle playing when queued completes, then the next starts";
      // Through a delay the loop goes on playing, so it begins one more cycle.
      EXPECT_EQ(begins, completedBefore + (delay > 0 ? 2 : 1));
    }
  }
}

TEST(SkeletonAnimation, LoopRaisesCompleteAndEachTimelineEventOncePerCycle) {
  Engine e;
  SkeletonAnimation& skel = MakeSkeleton(e.scene().CreateObject("walker"));
  int completes = 0, lifts = 0, steps = 0;
  skel.onComplete += [&](int track, const std::string& name) {
    EXPECT_EQ(track, 2);
    EXPECT_EQ(name, "walk");
    ++completes;
  };
  skel.onEvent += [&](int, const std::string& name) { ++(name == "lift" ? lifts : steps); };
  skel.SetAnimation(2, "walk", true);
  // Times are absolute. By 1.4 s the 0.5 s clip has completed twice, "step" has fired at 0.3, 0.8
  // and 1.3 s, and the cycle stands at 0.4 s, past the frame change at 0.25.
  const struct {
    float at;
    int completes, steps, frame;
  } checkpoints[] = {{0.1f, 0, 0, 0}, {0.35f, 0, 1, 1}, {0.55f, 1, 1, 0}, {1.4f, 2, 3, 1}, {2.1f, 4, 4, 0}};
  int frame = 0;
  for (const auto& c : checkpoints) {
    // Steps only the difference from the previous checkpoint.
    Step(e, Frames(c.at) - frame);
    frame = Frames(c.at);
    EXPECT_EQ(completes, c.completes) << c.at;
    EXPECT_EQ(steps, c.steps) << c.at;
    EXPECT_EQ(lifts, completes + 1) << "an event at time 0 fires at the start of every cycle; " << c.at;
    EXPECT_EQ(skel.frame(), c.frame) << c.at;
    EXPECT_EQ(skel.AnimationName(2), "walk");
  }
  // Playing on track 2 leaves track 0 empty.
  EXPECT_EQ(skel.AnimationName(0), "");
}

TEST(SkeletonAnimation, SkinsTintAndUnknownNamesChangeNothing) {
  Engine e;
  SkeletonAnimation& skel = MakeSkeleton(e.scene().CreateObject("boss"));
  skel.RegisterSkin("skin goc", Color(1, 0.5f, 0.25f));
  EXPECT_EQ(skel.tint(), Color::White());
  EXPECT_TRUE(skel.SetSkin("skin goc"));
  skel.SetAnimation(0, "idle", true);
  Step(e, 1);
  EXPECT_EQ(skel.tint(), Color(1, 0.5f, 0.25f, 0.5f)) << "skin colour with the animated alpha";
  // Drops the alpha set by "idle" but keeps the skin, so its colour returns at full alpha.
  skel.SetToSetupPose();
  EXPECT_EQ(skel.tint(), Color(1, 0.5f, 0.25f, 1));

  WarningLog log;
  EXPECT_FALSE(skel.SetSkin("skin99"));
  EXPECT_FALSE(skel.SetAnimation(0, "dance", true));
  EXPECT_FALSE(skel.AddAnimation(0, "dance", true));
  // One warning for each of the three refused names.
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(skel.skin(), "skin goc");
  // Runs past the 1 s cycle end, where a wrongly queued "dance" would have taken over.
  Step(e, Frames(1.5f));
  EXPECT_EQ(skel.AnimationName(), "idle");
}

TEST(SkeletonAnimation, HandlerReplacingTheAnimationStopsTheOldOne) {
  Engine e;
  SkeletonAnimation& skel = MakeSkeleton(e.scene().CreateObject("boss"));
  std::vector<std::string> events;
  skel.onEvent += [&](int, const std::string& name) {
    events.push_back(name);
    // "lift" sits at time 0, so the swap comes as "walk" begins and its "step" at 0.3 s must not
    // fire. The "fire" seen belongs to "attack".
    if (name == "lift") skel.SetAnimation(0, "attack", false);
  };
  skel.SetAnimation(0, "walk", true);
  Step(e, Frames(0.5f));
  EXPECT_EQ(events, (std::vector<std::string>{"lift", "fire"}));
  EXPECT_EQ(skel.AnimationName(), "attack");
}

TEST(SkeletonAnimation, FlipMirrorsTheObjectsOwnScale) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("mover");
  obj.transform().SetLocalScale(1.5f);
  SkeletonAnimation& skel = MakeSkeleton(obj);
  // Only x changes sign. Flipping back must give exactly 1.5 again, so the flip doesn't accumulate
  // in the object's scale.
  skel.SetFlipX(true);
  EXPECT_EQ(obj.transform().localScale(), (Vec3{-1.5f, 1.5f, 1.5f}));
  skel.SetFlipX(false);
  EXPECT_EQ(obj.transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

}  // namespace
}  // namespace engine
