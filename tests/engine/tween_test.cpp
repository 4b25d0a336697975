/*
 * Checks easing curves, Catmull-Rom paths and the tweens built on them. The curve and path
 * functions are called directly and compared with known values, symmetries and distances. The
 * tween tests share a fixture that owns an engine: they request a tween on a scene object, run a
 * counted number of frames, then look at the transform, the values passed to callbacks and the
 * completion counts. Because a tween advances only when frames run, most timing checks stop just
 * before the expected end and again just after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/tween.h"

namespace {

using engine::Color;
using engine::EaseType;
using engine::GameObject;
using engine::LoopType;
using engine::TweenArgs;
using engine::Vec3;
namespace Tween = engine::Tween;

constexpr float kFrame = 1.0f / 60.0f;
// The loops over all curves cast 0 up to this value, so it has to be the last enumerator and the
// numbering must have no gaps. A curve added after it would be skipped without any failure.
constexpr EaseType kLastEase = EaseType::spring;

// Rounds rather than truncates, so a product that lands just under a whole number does not lose a
// frame; 1.25 s gives 75.
int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }
float Dist(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }

// ---------------------------------------------------------------- easing

TEST(Easing, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
    auto type = static_cast<EaseType>(i);
    SCOPED_TRACE(std::string(engine::EaseTypeName(type)));
    EXPECT_NEAR(engine::Ease(type, 0), 0, 1e-6);
    EXPECT_NEAR(engine::Ease(type, 1), 1, 1e-6);
    EXPECT_NEAR(engine::Ease(type, -3), 0, 1e-6);
    EXPECT_NEAR(engine::Ease(type, 7), 1, 1e-6);
  }
}

// Samples can be worked out by hand. At 0.25, easeInOutQuad is 2 * 0.25 * 0.25 = 0.125; at 0.6,
// easeInCirc is 1 - sqrt(1 - 0.36) = 0.2.
TEST(Easing, KnownValues) {
  struct Case {
    EaseType type;
    float t, expected;
  } cases[] = {
      {EaseType::linear, 0.25f, 0.25f},
      {EaseType::easeOutSine, 0.5f, 0.70710678f},
      {EaseType::easeInOutSine, 0.5f, 0.5f},
      {EaseType::easeInQuad, 0.5f, 0.25f},
      {EaseType::easeInOutQuad, 0.25f, 0.125f},
      {EaseType::easeOutCubic, 0.5f, 0.875f},
      {EaseType::easeInOutCubic, 0.75f, 0.9375f},
      {EaseType::easeInQuart, 0.5f, 0.0625f},
      {EaseType::easeOutQuint, 0.5f, 0.96875f},
      {EaseType::easeOutExpo, 0.5f, 0.96875f},
      {EaseType::easeInCirc, 0.6f, 0.2f},
      {EaseType::easeInBack, 0.5f, -0.0876975f},  // dips below the start first
      {EaseType::easeOutBounce, 1 / 2.75f, 1.0f},  // the first touch down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseTypeName(c.type)));
    EXPECT_NEAR(engine::Ease(c.type, c.t), c.expected, 1e-5);
  }
}

// Each "in" curve is its "out" curve turned half round, and each "in-out" is symmetric
// about the midpoint: a wrong sign or constant in any formula breaks one of these.
TEST(Easing, InOutAndInOutCurvesMirrorEachOther) {
  struct Family {
    EaseType in, out, inOut;
    // Back and elastic use their own overshoot and frequency for the in-out form.
    bool inOutIsSqueezedIn = true;
  } families[] = {
      {EaseType::easeInSine, EaseType::easeOutSine, EaseType::easeInOutSine},
      {EaseType::easeInQuad, EaseType::easeOutQuad, EaseType::easeInOutQuad},
      {EaseType::easeInCubic, EaseType::easeOutCubic, EaseType::easeInOutCubic},
      {EaseType::easeInQuart, EaseType::easeOutQuart, EaseType::easeInOutQuart},
      {EaseType::easeInQuint, EaseType::easeOutQuint, EaseType::easeInOutQuint},
      {EaseType::easeInExpo, EaseType::easeOutExpo, EaseType::easeInOutExpo},
      {EaseType::easeInCirc, EaseType::easeOutCirc, EaseType::easeInOutCirc},
      {EaseType::easeInBack, EaseType::easeOutBack, EaseType::easeInOutBack, false},
      {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic, false},
      {EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeInOutBounce},
  };

  for (const Family& f : families) {
    SCOPED_TRACE(std::string(engine::EaseTypeName(f.inOut)));
    // Starting at 0.05 with steps of 0.1 gives five samples in each half and avoids 0, 0.5 and 1,
    // where a wrong curve could still agree.
    for (float t = 0.05f; t < 1; t += 0.1f) {
      // For the quadratic pair at 0.25, the in curve gives 0.0625 and the out curve at 0.75 gives
      // 0.9375, which add up to 1.
      EXPECT_NEAR(engine::Ease(f.in, t), 1 - engine::Ease(f.out, 1 - t), 1e-4) << t;
      EXPECT_NEAR(engine::Ease(f.inOut, t), 1 - engine::Ease(f.inOut, 1 - t), 1e-4) << t;
      // The in-out curve is the in curve on the first half, squeezed.
      if (f.inOutIsSqueezedIn && t < 0.5f) {
        // For example, easeInOutQuad at 0.25 is 0.125, half of easeInQuad at 0.5.
        EXPECT_NEAR(engine::Ease(f.inOut, t), engine::Ease(f.in, 2 * t) / 2, 1e-4) << t;
      }
    }
  }
}

TEST(Easing, NamesRoundTripAndIgnoreCase) {
  for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
    auto type = static_cast<EaseType>(i);
    EXPECT_EQ(engine::EaseTypeFromName(engine::EaseTypeName(type)), type);
  }
  EXPECT_EQ(engine::EaseTypeFromName("EASEOUTsine"), EaseType::easeOutSine);
  // A name one letter short must not match, so a lookup by prefix would fail here.
  EXPECT_EQ(engine::EaseTypeFromName("easeOutSin"), std::nullopt);
  EXPECT_EQ(engine::EaseTypeFromName(""), std::nullopt);
}

// ---------------------------------------------------------------- Catmull-Rom

TEST(CatmullRom, PointsPassThroughEveryControlPoint) {
  const std::vector<Vec3> controls = {{0, 0}, {1, 2}, {3, 1}, {4, 4}, {6, 0}};
  const int segments = 5;
  auto points = engine::CatmullRomPoints(controls, segments);
  // Five controls make four spans of five segments plus the closing point, 21 in all. The
  // assertion stops the test here because the next line indexes by k * segments and could
  // otherwise read past the end.
  ASSERT_EQ(points.size(), (controls.size() - 1) * segments + 1);
  for (size_t k = 0; k < controls.size(); ++k) EXPECT_LT(Dist(points[k * segments], controls[k]), 1e-5f) << k;

  // Two points make a straight span; fewer come back as they are.
  auto line = engine::CatmullRomPoints({{0, 0}, {4, 2}}, 8);
  for (Vec3 p : line) EXPECT_NEAR(p.y, p.x / 2, 1e-5f);
  EXPECT_EQ(engine::CatmullRomPoints({{1, 1}}, 8).size(), 1u);
  EXPECT_TRUE(engine::CatmullRomPoints({}, 8).empty());
  // With no subdivision the result still holds as many points as there are controls.
  EXPECT_EQ(engine::CatmullRomPoints(controls, 0).size(), controls.size());
}

// The controls are unevenly spaced, so stepping the raw curve parameter evenly would give steps of
// differing length. Asking by distance must even them out.
TEST(CatmullRomPath, EqualDistancesAreEqualStepsAlongTheCurve) {
  engine::CatmullRomPath path({{0, 0}, {1, 3}, {2, 3.2f}, {5, -1}, {6, 0}});
  const int steps = 200;
  const float step = path.length() / steps;
  EXPECT_GT(path.length(), 0);
  for (int i = 1; i <= steps; ++i) {
    float chord = Dist(path.PointAtDistance(step * static_cast<float>(i - 1)), path.PointAtDistance(step * static_cast<float>(i)));
    // A straight chord is slightly shorter than the arc it spans; with 200 steps that difference
    // fits within one percent.
    EXPECT_NEAR(chord, step, step * 0.01f) << i;
  }
  EXPECT_LT(Dist(path.PointAtDistance(0), {0, 0}), 1e-5f);
  // A distance beyond the end is clamped to the last point instead of extending the curve.
  EXPECT_LT(Dist(path.PointAtDistance(path.length() + 5), {6, 0}), 1e-5f);
}

// ---------------------------------------------------------------- tweens

class TweenTest : public ::testing::Test {
 protected:
  GameObject& Make(const std::string& name, Vec3 position = {}) {
    GameObject& o = e.scene().CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.Iterate(engine::Engine::kHeadlessFrame);
  }
  engine::Engine e;
};

// Each case starts a tween of 1.5 s (unless it says otherwise) and counts completions.
TEST_F(TweenTest, TweensEndAfterTheirDurationWithinOneFrame) {
  using Start = std::function<void(GameObject&, TweenArgs)>;
  struct Case {
    const char* label;
    TweenArgs args;
    float seconds;
    Start start;
  };
  Start move = [](GameObject& o, TweenArgs a) { Tween::MoveTo(o, {3, 0, 0}, std::move(a)); };
  Start path = [](GameObject& o, TweenArgs a) { Tween::MoveAlongPath(o, {{1, 1}, {3, 0}}, std::move(a)); };
  // The path begins at the object's own position, so a single point is enough for a straight run
  // of length 3, which takes 1.5 s at speed 2.
  Start straightPath = [](GameObject& o, TweenArgs a) { Tween::MoveAlongPath(o, {{3, 0}}, std::move(a)); };
  // Speed is measured on the change in scale: from 1 to 4 along x is 3 units, again 1.5 s at speed
  // 2.
  Start scale = [](GameObject& o, TweenArgs a) { Tween::ScaleTo(o, {4, 1, 1}, std::move(a)); };
  Start value = [](GameObject& o, TweenArgs a) { Tween::ValueTo(o, 2.0f, 5.0f, std::move(a), [](float) {}); };
  const Case cases[] = {
      {"move at a speed", {.speed = 2, .easeType = EaseType::linear}, 1.5f, move},
      {"move over a time", {.time = 1.5f}, 1.5f, move},
      {"move after a delay", {.time = 1, .delay = 0.5f}, 1.5f, move},
      {"straight path at a speed", {.speed = 2}, 1.5f, straightPath},
      {"curved path over a time", {.time = 1.5f, .easeType = EaseType::easeInOutQuad}, 1.5f, path},
      {"scale at a speed", {.speed = 2}, 1.5f, scale},
      {"value at a speed", {.speed = 2}, 1.5f, value},
      {"zero time ends at once", {.time = 0}, 0, move},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject& o = Make(c.label);
    int completed = 0;
    // The shared case is const, and the callback must refer to this iteration's counter, so the
    // arguments are copied first.
    TweenArgs args = c.args;
    args.onComplete = [&completed] { ++completed; };
    c.start(o, args);
    if (c.seconds > 0) {
      // Stops one frame short of the end: 89 of 90 frames for 1.5 s.
      Run(FramesFor(c.seconds) - 1);
      EXPECT_EQ(completed, 0);
      EXPECT_TRUE(Tween::IsTweening(o));
    }
    // Two frames carry a timed tween to one frame past its nominal end, which leaves room for
    // rounding in the summed deltas. The zero-time case has had no frames yet and gets just one.
    Run(FramesFor(c.seconds) > 0 ? 2 : 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(o));
    Run(30);
    EXPECT_EQ(completed, 1);
    engine::Destroy(o);
  }
}

TEST_F(TweenTest, DefaultsAreEaseOutSineOverOneSecond) {
  GameObject& o = Make("ball");
  Tween::MoveTo(o, {10, 0, 0});
  Run(30);
  // Half way through, the sine curve stands at sin(45 degrees), so x is about 7.07, where a linear
  // move would be at 5.
  EXPECT_NEAR(o.transform().position().x, 10 * std::sin(engine::Mathf::PI / 4), 0.01f);
  Run(31);
  EXPECT_EQ(o.transform().position(), Vec3(10, 0, 0));
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, TheStartIsWhereTheObjectStandsWhenTheDelayEnds) {
  GameObject& o = Make("ball");
  int started = 0;
  Tween::MoveTo(o, {4, 0, 0},
                {.time = 1, .delay = 0.5f, .easeType = EaseType::linear, .onStart = [&] { ++started; }});
  Run(FramesFor(0.25f));
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(started, 0);
  // Moved during the delay, the object must travel from 2 to 4. One second after the request the
  // delay has used 0.5 s and the move is half done, at 3; a start captured at the request would
  // give 2.
  o.transform().SetPosition({2, 0, 0});
  Run(FramesFor(0.25f + 0.5f));
  EXPECT_NEAR(o.transform().position().x, 3, 0.05f);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, LocalAndWorldSpace) {
  GameObject& parent = Make("parent", {10, 0, 0});
  GameObject& child = e.scene().CreateObject("child", &parent.transform());
  // The same target is used twice. Read as local it lies 3 beyond the parent at 10, so world x is
  // 13; read as world it puts the child at local x -7.
  Tween::MoveTo(child, {3, 0, 0}, {.time = 0.5f, .isLocal = true});
  Run(FramesFor(0.5f) + 1);
  EXPECT_EQ(child.transform().position(), Vec3(13, 0, 0));
  Tween::MoveTo(child, {3, 0, 0}, {.time = 0.5f});
  Run(FramesFor(0.5f) + 1);
  EXPECT_EQ(child.transform().position(), Vec3(3, 0, 0));
  EXPECT_EQ(child.transform().localPosition(), Vec3(-7, 0, 0));
}

TEST_F(TweenTest, LoopingTweensRepeatAndNeverComplete) {
  struct Sample {
    float seconds, x;
  };
  // Sample times count from the start of the tween. Ping-pong takes 2 s for a full trip, so at 1.5
  // s it is on its way back at 2; a loop starts over each second, so at 1.25 s it is a quarter of
  // the way, at 1.
  struct Case {
    LoopType loop;
    std::vector<Sample> samples;
  } cases[] = {
      {LoopType::pingPong, {{0.5f, 2}, {1.0f, 4}, {1.5f, 2}, {2.0f, 0}, {2.5f, 2}, {3.5f, 2}}},
      {LoopType::loop, {{0.5f, 2}, {1.25f, 1}, {1.75f, 3}, {2.5f, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.loop));
    GameObject& o = Make("ball");
    int completed = 0;
    Tween::MoveTo(o, {4, 0, 0},
                  {.time = 1, .easeType = EaseType::linear, .loopType = c.loop, .orientToPath = true,
                   .onComplete = [&] { ++completed; }});
    int frame = 0;
    for (const Sample& s : c.samples) {
      // The frame counter lives outside the sample loop, so each sample only runs the frames still
      // missing since the previous one.
      for (; frame < FramesFor(s.seconds); ++frame) {
        float before = o.transform().position().x;
        Run(1);
        // Facing the way it travels: always ahead for a loop (the jump back is not travel).
        bool ahead = c.loop == LoopType::loop || o.transform().position().x > before;
        EXPECT_NEAR(engine::Mathf::DeltaAngle(o.transform().rotation(), ahead ? 0 : 180), 0, 1e-3f) << frame;
      }
      EXPECT_NEAR(o.transform().position().x, s.x, 0.05f) << s.seconds;
    }
    Run(FramesFor(5));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Tween::IsTweening(o));
    engine::Destroy(o);
  }
}

// A request equal to the running movement leaves it alone (it still ends at its own time);
// anything different replaces it, and the replaced one never reports completion.
TEST_F(TweenTest, IdenticalMovementIsIgnoredAndADifferentOneReplaces) {
  const TweenArgs base{.time = 1, .easeType = EaseType::linear};
  auto same = [](TweenArgs&) {};
  struct Case {
    const char* label;
    bool path;
    // Used by the plain moves only; path cases follow the shared point list instead.
    Vec3 target;
    std::function<void(TweenArgs&)> change;
    bool replaces;
  } cases[] = {
      {"identical", false, {4, 0, 0}, same, false},
      {"other target", false, {0, 4, 0}, same, true},
      {"other time", false, {4, 0, 0}, [](TweenArgs& a) { a.time = 2; }, true},
      {"other speed", false, {4, 0, 0}, [](TweenArgs& a) { a.speed = 4; }, true},
      {"other easing", false, {4, 0, 0}, [](TweenArgs& a) { a.easeType = EaseType::easeInQuad; }, true},
      {"other loop", false, {4, 0, 0}, [](TweenArgs& a) { a.loopType = LoopType::pingPong; }, true},
      {"other space", false, {4, 0, 0}, [](TweenArgs& a) { a.isLocal = true; }, true},
      {"identical path", true, {}, same, false},
      {"path with other timing", true, {}, [](TweenArgs& a) { a.time = 2; }, true},
  };
  const std::vector<Vec3> points = {{2, 2}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject& o = Make(c.label);
    int first = 0, second = 0;
    TweenArgs a = base;
    // The two requests carry different callbacks even in the identical cases, so callbacks take no
    // part in the comparison. When the second request is ignored, its callback is dropped with it
    // and never runs.
    a.onComplete = [&] { ++first; };
    TweenArgs b = base;
    c.change(b);
    b.onComplete = [&] { ++second; };
    if (c.path) {
      Tween::MoveAlongPath(o, points, a);
      Run(30);
      Tween::MoveAlongPath(o, points, b);
    } else {
      Tween::MoveTo(o, {4, 0, 0}, a);
      Run(30);
      Tween::MoveTo(o, c.target, b);
    }
    // That makes 62 frames since the first request, two more than its 60. A replacement lasting
    // one second began at frame 30 and would still be under way.
    Run(32);  // the first would have ended by now
    EXPECT_EQ(first, c.replaces ? 0 : 1);
    Run(FramesFor(3));
    EXPECT_EQ(first, c.replaces ? 0 : 1);
    // A ping-pong replacement runs on without end, so it must not report completion although it
    // did take over.
    EXPECT_EQ(second, c.replaces && b.loopType == LoopType::none ? 1 : 0);
    engine::Destroy(o);
    Run(1);
  }
}

TEST_F(TweenTest, ScaleAndValueTweensDoNotDisturbMovement) {
  GameObject& o = Make("ball");
  int moved = 0, scaled = 0, valued = 0;
  Tween::MoveTo(o, {4, 0, 0}, {.time = 1, .onComplete = [&] { ++moved; }});
  Run(10);
  Tween::ScaleTo(o, {2, 2, 2}, {.time = 0.5f, .onComplete = [&] { ++scaled; }});
  Tween::ValueTo(o, 0.0f, 1.0f, {.time = 0.5f, .onComplete = [&] { ++valued; }}, [](float) {});
  // Together with the ten frames before, this covers the one second move as well as the two half
  // second tweens started later.
  Run(60);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(valued, 1);
  EXPECT_EQ(o.transform().position(), Vec3(4, 0, 0));
  EXPECT_EQ(o.transform().localScale(), Vec3(2, 2, 2));
}

// The finished tween is out of the way before its onComplete runs, so a request from the
// callback that matches it is a new tween, not a duplicate to ignore.
TEST_F(TweenTest, ACompletionCallbackCanRequestTheSameMoveAgain) {
  GameObject& o = Make("ball");
  int first = 0, second = 0;
  Tween::MoveTo(o, {4, 0, 0}, {.time = 0.5f, .onComplete = [&] {
                                 ++first;
                                 // The object already stands on the target, but a timed move lasts
                                 // its full time even with no distance to cover. That is why the
                                 // tween is still active after the first run and completes only in
                                 // the second.
                                 Tween::MoveTo(o, {4, 0, 0}, {.time = 0.5f, .onComplete = [&] { ++second; }});
                               }});
  Run(FramesFor(0.5f) + 1);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(Tween::IsTweening(o));
  Run(FramesFor(0.5f) + 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, DestroyingTheObjectStopsItsTweensSilently) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  GameObject& c = Make("c");
  int callbacks = 0, updatesAfterDeath = 0;
  bool aDead = false;
  auto count = [&] { ++callbacks; };
  Tween::MoveTo(a, {4, 0, 0}, {.time = 1, .onComplete = count});
  Tween::ScaleTo(a, {3, 3, 3}, {.time = 1, .onComplete = count});
  // Adds 0 while a is alive and 1 for any update that arrives after its destruction.
  Tween::ValueTo(a, 0.0f, 1.0f, {.time = 1, .onComplete = count}, [&](float) { updatesAfterDeath += aDead; });
  // b's value callback destroys b itself and c, whose tween runs later in the same pass.
  Tween::ValueTo(b, 0.0f, 1.0f, {.time = 1, .onComplete = count}, [&](float v) {
    // The default easing passes 0.2 at about the eighth frame, so both objects are destroyed
    // during the ten frames below, from inside a running tween update.
    if (v > 0.2f) {
      engine::Destroy(b);
      engine::Destroy(c);
    }
  });
  Tween::MoveTo(c, {0, 4, 0}, {.time = 1, .onComplete = count});
  Run(10);
  engine::Destroy(a);
  aDead = true;
  // The tweens must count as gone right after Destroy, before another frame has run.
  EXPECT_FALSE(Tween::IsTweening(a));
  Run(FramesFor(2));
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(updatesAfterDeath, 0);
  EXPECT_EQ(e.scene().objectCount(), 0u);
}

TEST_F(TweenTest, TweensPauseWhileTheObjectIsInactiveInTheHierarchy) {
  GameObject& parent = Make("parent");
  GameObject& o = e.scene().CreateObject("ball", &parent.transform());
  int completed = 0;
  Tween::MoveTo(o, {4, 0, 0}, {.time = 1, .easeType = EaseType::linear, .onComplete = [&] { ++completed; }});
  Run(30);
  const Vec3 paused = o.transform().position();
  parent.SetActive(false);
  Run(FramesFor(2));
  EXPECT_EQ(o.transform().position(), paused);
  EXPECT_TRUE(Tween::IsTweening(o));
  parent.SetActive(true);
  // Paused time does not count: 30 frames before the pause and 29 after it make 59, one short of
  // the end. The next two frames pass it.
  Run(29);
  EXPECT_EQ(completed, 0);
  Run(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PathMovementPassesThroughEveryPointAtAnEvenSpeedFacingAhead) {
  GameObject& o = Make("ball");
  const std::vector<Vec3> points = {{2, 0}, {3, 2}, {1, 3}, {-1, 1}};
  const float speed = 3;
  bool done = false;
  Tween::MoveAlongPath(o, points, {.speed = speed, .easeType = EaseType::linear, .orientToPath = true,
                                   .onComplete = [&] { done = true; }});
  std::vector<float> closest(points.size(), 1e9f);
  Vec3 last = o.transform().position();
  // The frame limit ends the loop after ten seconds if the completion callback never comes, and
  // the assertion below then reports it.
  for (int frame = 0; frame < 600 && !done; ++frame) {
    Run(1);
    Vec3 now = o.transform().position();
    for (size_t k = 0; k < points.size(); ++k) closest[k] = std::min(closest[k], Dist(now, points[k]));
    Vec3 step = now - last;
    // The last step covers only what is left of the path and may be shorter than the rest, so the
    // frame that completes is not measured.
    if (!done) {
      EXPECT_NEAR(step.Magnitude(), speed * kFrame, speed * kFrame * 0.05f) << frame;
      float heading = std::atan2(step.y, step.x) * engine::Mathf::Rad2Deg;
      // The heading comes from the chord between two frames, while the object faces along the
      // curve, so on bends the two differ by a few degrees.
      EXPECT_NEAR(engine::Mathf::DeltaAngle(o.transform().rotation(), heading), 0, 5) << frame;
    }
    last = now;
  }
  ASSERT_TRUE(done);
  // A point usually falls between two frames. At 0.05 units per frame the nearer one is at most
  // half a step, 0.025, away, plus a small allowance.
  for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(closest[k], speed * kFrame / 2 + 1e-3f) << k;
  EXPECT_LT(Dist(o.transform().position(), points.back()), 1e-5f);
}

TEST_F(TweenTest, ValueTweensStepTowardTheTargetAndEndOnIt) {
  GameObject& o = Make("label");
  std::vector<float> seen;
  Vec3 lastVec;
  Color lastColor;
  int completed = 0;
  Tween::ValueTo(o, 0.0f, 100.0f, {.time = 0.5f, .onComplete = [&] { ++completed; }},
                 [&](float v) { seen.push_back(v); });
  // Three unnamed value tweens run on one object at the same time without replacing each other.
  Tween::ValueTo(o, Vec3(0, 0, 0), Vec3(1, 2, 3), {.time = 0.5f}, [&](Vec3 v) { lastVec = v; });
  Tween::ValueTo(o, Color::White(), Color::Clear(), {.time = 0.5f}, [&](Color c) { lastColor = c; });
  Run(FramesFor(0.5f) + 5);
  ASSERT_GE(seen.size(), 29u);
  // Strictly rising values also rule out a repeated update once the target has been reached.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << i;
  // Compared exactly, since the last update must deliver the target itself and not an interpolated
  // value close to it.
  EXPECT_EQ(seen.back(), 100.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(lastVec, Vec3(1, 2, 3));
  EXPECT_EQ(lastColor, Color::Clear());
}

TEST_F(TweenTest, StoppingByNameByChannelAndAll) {
  GameObject& o = Make("ball");
  GameObject& other = Make("other");
  int completed = 0;
  float fade = 0, count = 0, otherFade = 0;
  auto done = [&] { ++completed; };
  Tween::MoveTo(o, {4, 0, 0}, {.time = 1, .onComplete = done});
  Tween::ValueTo(o, 0.0f, 1.0f, {.time = 1, .onComplete = done, .name = "fade"}, [&](float v) { fade = v; });
  Tween::ValueTo(o, 0.0f, 1.0f, {.time = 1, .onComplete = done, .name = "count"}, [&](float v) { count = v; });
  Tween::ValueTo(other, 0.0f, 1.0f, {.time = 1, .name = "fade"}, [&](float v) { otherFade = v; });
  Run(10);
  // The name is looked up on this object only: the tween called fade on the other object keeps
  // going, and so does count on this one.
  Tween::StopByName(o, "fade");
  const float fadeAtStop = fade;
  Run(10);
  EXPECT_EQ(fade, fadeAtStop);
  EXPECT_GT(count, fadeAtStop);
  EXPECT_GT(otherFade, fadeAtStop);

  Tween::StopValueTweens(o);
  const float countAtStop = count;
  const Vec3 moving = o.transform().position();
  Run(10);
  EXPECT_EQ(count, countAtStop);
  // Stopping value tweens leaves the movement running.
  EXPECT_NE(o.transform().position(), moving);
  EXPECT_TRUE(Tween::IsTweening(o));

  Tween::Stop(o);
  EXPECT_FALSE(Tween::IsTweening(o));
  Run(FramesFor(1));
  // A stopped tween never reports completion, however it was stopped.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(otherFade, 1.0f);
}

TEST_F(TweenTest, ANamedValueTweenReplacesOneOfTheSameName) {
  GameObject& o = Make("label");
  int firstDone = 0, secondDone = 0;
  float alpha = 0;
  Tween::ValueTo(o, 0.0f, 1.0f, {.time = 1, .onComplete = [&] { ++firstDone; }, .name = "alpha"},
                 [&](float v) { alpha = v; });
  Run(20);
  Tween::ValueTo(o, 1.0f, 0.0f, {.time = 0.5f, .onComplete = [&] { ++secondDone; }, .name = "alpha"},
                 [&](float v) { alpha = v; });
  // Long enough for the first tween to have ended too. Had it survived, it would have gone on
  // writing to alpha after the second one finished and left it at 1.
  Run(FramesFor(1.5f));
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(alpha, 0.0f);
}

}  // namespace
