/*
 * Drives the engine frame by frame and checks what depends on its clock: fixed steps, timers,
 * named invokes and coroutines owned by components. A test builds an Engine, adds a component to a
 * scene object, schedules work on it and then advances a known number of frames, so results can be
 * compared with exact frame numbers. Clock values are read through Time and not through the
 * Engine, so they reflect the latest frame that was run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"

namespace engine {
namespace {

// Adds no behaviour; it only serves as the owner that timers and invokes are tied to.
struct Host : Component {};

Host& MakeHost(Engine& e, const char* name = "host") { return e.scene().CreateObject(name).AddComponent<Host>(); }

void Frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.Iterate(Engine::kHeadlessFrame);
}

TEST(FixedStep, StepsPerFrameFollowAccumulatedTimeAndAreCapped) {
  struct Case {
    double frame;
    int frames;
    int expectedSteps;
  };
  // 1/60 s frames: 60 frames are one second, 50 fixed steps of 0.02 s.
  for (Case c : {Case{1.0 / 60, 60, 50}, Case{0.02, 10, 10}, Case{0.1, 3, 15}, Case{0.05, 4, 10},
                 // 1 s frames: the delta is clamped to 1/3 s and then to 8 steps per frame.
                 Case{1.0, 3, 24}}) {
    // A new engine for each case keeps time left in the accumulator from leaking into the next
    // count. With 0.05 s frames a single frame yields two or three steps, and only the sum over
    // four frames is exactly 10.
    Engine e;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) {
      e.Iterate(c.frame);
      steps += e.lastFixedSteps();
    }
    EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frame;
  }
}

TEST(FixedStep, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
  Engine e;
  struct Probe : Component {
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(Time::deltaTime); }
  };
  auto& probe = e.scene().CreateObject("p").AddComponent<Probe>();
  Frames(e, 6);
  // Without this check the loop below would pass even if no fixed step had run.
  ASSERT_FALSE(probe.seen.empty());
  for (float dt : probe.seen) EXPECT_FLOAT_EQ(dt, 0.02f);
  // Once the frame is over, the delta must be the frame's own again, not the fixed step.
  EXPECT_NEAR(Time::deltaTime, 1.0f / 60, 1e-6);
}

TEST(Timer, ZeroDelayRunsNextFrameAndDiesWithItsOwner) {
  Engine e;
  Host& host = MakeHost(e);
  int calls = 0;
  Timer::Schedule(host, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 0) << "never at once";
  Frames(e, 1);
  EXPECT_EQ(calls, 1);
  Frames(e, 3);
  EXPECT_EQ(calls, 1) << "once";

  Host& doomed = MakeHost(e, "doomed");
  Timer::Schedule(doomed, 0.1f, [&] { ++calls; });
  // The 20 frames that follow last a third of a second, well past the 0.1 s delay, so a surviving
  // timer would have raised the count.
  Destroy(doomed.gameObject());
  Frames(e, 20);
  EXPECT_EQ(calls, 1);

  Host& disabled = MakeHost(e, "disabled");
  Timer::Schedule(disabled, 0.1f, [&] { ++calls; });
  disabled.SetEnabled(false);
  disabled.SetEnabled(true);
  Frames(e, 20);
  EXPECT_EQ(calls, 1) << "a disable cancels, even when enabled again before the time";
}

TEST(Timer, DelayIsMeasuredInGameTime) {
  Engine e;
  Host& host = MakeHost(e);
  int firedAt = 0;
  Timer::Schedule(host, 0.5f, [&] { firedAt = Time::frameCount; });
  Frames(e, 40);
  // Half a second at 60 frames per second is due on frame 30.
  EXPECT_EQ(firedAt, 30);
}

TEST(Invoke, DelayedRepeatedAndCancelled) {
  Engine e;
  Host& host = MakeHost(e);
  std::vector<int> once, repeated;
  host.Invoke("Once", 0.1f, [&] { once.push_back(Time::frameCount); });
  host.InvokeRepeating("Tick", 0.0f, 0.25f, [&] { repeated.push_back(Time::frameCount); });
  EXPECT_TRUE(host.IsInvoking("Once"));
  EXPECT_TRUE(host.IsInvoking("Tick"));
  EXPECT_FALSE(host.IsInvoking("Other"));
  Frames(e, 60);
  EXPECT_EQ(once, (std::vector<int>{6}));
  EXPECT_FALSE(host.IsInvoking("Once"));
  // Repeats are timed from the scheduled moment, not from the frame that ran the call: the first
  // runs on frame 1, yet the next comes at 0.25 s, frame 15, and not on frame 16.
  EXPECT_EQ(repeated, (std::vector<int>{1, 15, 30, 45, 60}));
  host.CancelInvoke("Tick");
  EXPECT_FALSE(host.IsInvoking());
  Frames(e, 30);
  EXPECT_EQ(repeated.size(), 5u);

  // A call may cancel every invoke of its owner, itself included.
  int n = 0;
  host.InvokeRepeating("Self", 0, 0, [&] {
    ++n;
    host.CancelInvoke();
  });
  Frames(e, 5);
  EXPECT_EQ(n, 1);
}

class Walker : public Component {
 public:
  std::vector<std::string> log;
  bool ready = false;
  RoutineHandle child;

  Routine Walk() {
    log.push_back("begin@" + std::to_string(Time::frameCount));
    co_await NextFrame();
    log.push_back("frame@" + std::to_string(Time::frameCount));
    co_await WaitForSeconds(0.5f);
    log.push_back("seconds@" + std::to_string(Time::frameCount));
    co_await WaitUntil([this] { return ready; });
    log.push_back("ready@" + std::to_string(Time::frameCount));
    child = StartRoutine(Child());
    co_await WaitFor(child);
    log.push_back("child-done@" + std::to_string(Time::frameCount));
  }
  // Started by Walk, which holds the handle and waits for this routine to end.
  Routine Child() {
    co_await WaitForSeconds(0.1f);
    log.push_back("child@" + std::to_string(Time::frameCount));
  }
  Routine Forever(int* counter) {
    for (;;) {
      ++*counter;
      co_await NextFrame();
    }
  }
};

// Frame numbers follow from the waits: 2 + 30 frames for half a second gives 32, the flag set
// after frame 41 is seen on 42, the child needs 6 more frames, and its parent resumes one frame
// after it ends.
TEST(Routine, EachKindOfWait) {
  Engine e;
  Frames(e, 1);
  auto& w = e.scene().CreateObject("w").AddComponent<Walker>();
  w.StartRoutine(w.Walk());
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin@1"})) << "runs to its first wait at once";
  Frames(e, 40);
  w.ready = true;
  Frames(e, 20);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin@1", "frame@2", "seconds@32", "ready@42", "child@48",
                                             "child-done@49"}));
}

TEST(Routine, NamedPredicateMayHoldSharedState) {
  Engine e;
  struct Waiter : Component {
    bool resumed = false;
    Routine Run(std::shared_ptr<int> value) {
      auto positive = [value] { return *value > 0; };
      co_await WaitUntil(positive);
      resumed = true;
    }
  };
  auto value = std::make_shared<int>(0);
  auto& w = e.scene().CreateObject("w").AddComponent<Waiter>();
  w.StartRoutine(w.Run(value));
  Frames(e, 3);
  *value = 1;
  Frames(e, 3);
  EXPECT_TRUE(w.resumed);
  // The parameter, the lambda's capture and whatever copies the wait made must all be gone once
  // the routine finishes, which leaves only the local pointer.
  EXPECT_EQ(value.use_count(), 1) << "every copy the routine made was released exactly once";
}

TEST(Routine, StoppedByOwnerDeathDisableAndStop) {
  Engine e;
  int a = 0, b = 0, c = 0;
  auto& w1 = e.scene().CreateObject("w1").AddComponent<Walker>();
  auto& w2 = e.scene().CreateObject("w2").AddComponent<Walker>();
  auto& w3 = e.scene().CreateObject("w3").AddComponent<Walker>();
  w1.StartRoutine(w1.Forever(&a));
  w2.StartRoutine(w2.Forever(&b));
  RoutineHandle h3 = w3.StartRoutine(w3.Forever(&c));
  Frames(e, 3);
  // One count comes from StartRoutine, which runs the body up to its first wait, and three from
  // the frames.
  EXPECT_EQ(a, 4);
  Destroy(w1.gameObject());
  w2.gameObject().SetActive(false);
  w3.StopRoutine(h3);
  EXPECT_FALSE(e.scheduler().IsRunning(h3));
  Frames(e, 5);
  EXPECT_EQ(a, 4) << "never resumes after its owner died";
  EXPECT_EQ(b, 4);
  EXPECT_EQ(c, 4);
  w2.gameObject().SetActive(true);
  Frames(e, 2);
  EXPECT_EQ(b, 4) << "reactivation does not revive a cancelled routine";
  EXPECT_EQ(e.scheduler().routineCount(), 0u);

  // An inactive owner cannot start one.
  w2.gameObject().SetActive(false);
  EXPECT_FALSE(w2.StartRoutine(w2.Forever(&b)));
}

TEST(Routine, StopAllFromInsideItsOwnRoutine) {
  Engine e;
  struct SelfStopper : Component {
    int steps = 0;
    Routine Run() {
      ++steps;
      co_await NextFrame();
      ++steps;
      // Stopping does not cut off the code that is running; the body goes on to its next wait and
      // is never resumed, so the third increment is not reached.
      StopAllRoutines();
      co_await NextFrame();
      ++steps;
    }
  };
  auto& s = e.scene().CreateObject("s").AddComponent<SelfStopper>();
  s.StartRoutine(s.Run());
  Frames(e, 5);
  EXPECT_EQ(s.steps, 2);
}

TEST(TimeScale, ZeroFreezesGameTimeButNotRealTime) {
  Engine e;
  Host& host = MakeHost(e);
  int calls = 0;
  Timer::Schedule(host, 0.1f, [&] { ++calls; });
  Time::timeScale = 0;
  Frames(e, 30);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(Time::time, 0);
  EXPECT_NEAR(Time::unscaledTime, 0.5f, 1e-4);
  // The timer kept its full 0.1 s while time stood still, and ten frames are enough to use it up.
  Time::timeScale = 1;
  Frames(e, 10);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
