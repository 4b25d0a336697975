#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/platform/window_size_tracker.h"

namespace engine {

void PrintTo(const WindowArea& a, std::ostream* out) {
  *out << a.pixelWidth << "x" << a.pixelHeight << " pixels, " << a.pointWidth << "x" << a.pointHeight << " points";
}

namespace {

constexpr int kSettle = WindowSizeTracker::kSettleFrames;
constexpr int kIdle = WindowSizeTracker::kIdleMeasureFrames;

WindowArea Area(int width, int height) { return {width, height, width, height}; }

const WindowArea kWindowed = Area(530, 942);
const WindowArea kDisplay = Area(1280, 1024);

// What the desktop loop meets, in order: something that may change the window (one of its
// events, a full-screen request), or a frame, on which the window measures `window`.
struct Step {
  enum class Kind { MayChange, Frame } kind;
  WindowArea window;
};

Step MayChange() { return {Step::Kind::MayChange, {}}; }

void AddFrames(std::vector<Step>& steps, int count, const WindowArea& window) {
  for (int i = 0; i < count; ++i) steps.push_back({Step::Kind::Frame, window});
}

// A re-fit of the game to `area` on frame `frame` (counted from 1).
struct Refit {
  int frame;
  WindowArea area;

  bool operator==(const Refit&) const = default;
};

void PrintTo(const Refit& r, std::ostream* out) {
  *out << "frame " << r.frame << ": ";
  PrintTo(r.area, out);
}

// Plays the steps as the loop does (a measure on each frame it is due) after the window
// was first measured at `start`; returns the re-fits.
std::vector<Refit> Play(WindowSizeTracker& tracker, const WindowArea& start, const std::vector<Step>& steps) {
  std::vector<Refit> refits;
  EXPECT_TRUE(tracker.Measured(start)) << "the first measure fits the game";
  int frame = 0;
  for (const Step& step : steps) {
    if (step.kind == Step::Kind::MayChange) {
      tracker.WindowMayChange();
      continue;
    }
    ++frame;
    if (tracker.MeasureDue() && tracker.Measured(step.window)) refits.push_back({frame, step.window});
  }
  return refits;
}

struct Sequence {
  const char* name;
  std::vector<Step> steps;
  std::vector<Refit> refits;
};

std::vector<Sequence> Sequences() {
  std::vector<Sequence> list;
  {
    // SDL answers each request with the display's size, but nothing resizes the window.
    Sequence s{"no window manager: full screen asked for and left, the window stays", {}, {}};
    s.steps = {MayChange(), MayChange()};
    AddFrames(s.steps, 5, kWindowed);
    s.steps.push_back(MayChange());
    AddFrames(s.steps, 5, kWindowed);
    list.push_back(s);
  }
  {
    Sequence s{"a window manager fills the display a few frames after the request, and empties it", {}, {}};
    s.steps = {MayChange(), MayChange()};
    AddFrames(s.steps, 3, kWindowed);
    AddFrames(s.steps, 3, kDisplay);
    s.steps.push_back(MayChange());
    AddFrames(s.steps, 2, kDisplay);
    AddFrames(s.steps, 2, kWindowed);
    s.refits = {{4, kDisplay}, {9, kWindowed}};
    list.push_back(s);
  }
  {
    Sequence s{"an answer on the last frame still measured", {MayChange()}, {{kSettle, kDisplay}}};
    AddFrames(s.steps, kSettle - 1, kWindowed);
    AddFrames(s.steps, 1, kDisplay);
    list.push_back(s);
  }
  {
    // After the settling frames only the slow measure runs; the window's next event is sooner.
    Sequence s{"a change after the settling frames is caught by the next event", {MayChange()}, {{kSettle + 4, Area(600, 800)}}};
    AddFrames(s.steps, kSettle, kWindowed);
    AddFrames(s.steps, 3, Area(600, 800));
    s.steps.push_back(MayChange());
    AddFrames(s.steps, 1, Area(600, 800));
    list.push_back(s);
  }
  {
    // A window manager that answers late, to the size SDL already assumed, sends no event.
    Sequence s{"a change with no event at all is caught by the slow measure", {MayChange()}, {{kSettle + kIdle, kDisplay}}};
    AddFrames(s.steps, kSettle, kWindowed);
    AddFrames(s.steps, 2 * kIdle, kDisplay);
    list.push_back(s);
  }
  {
    Sequence s{"a resize by steps re-fits at each new size once", {MayChange()}, {{1, Area(600, 900)}, {3, Area(700, 900)}}};
    AddFrames(s.steps, 2, Area(600, 900));
    s.steps.push_back(MayChange());
    AddFrames(s.steps, 2, Area(700, 900));
    list.push_back(s);
  }
  {
    Sequence s{"pixels that change under the same points re-fit", {MayChange()}, {{1, {1060, 1884, 530, 942}}}};
    AddFrames(s.steps, 2, {1060, 1884, 530, 942});
    list.push_back(s);
  }
  return list;
}

TEST(WindowSizeTracker, ReFitsToTheMeasuredWindowAfterItsEventsAndOnTheSlowMeasure) {
  for (const Sequence& s : Sequences()) {
    SCOPED_TRACE(s.name);
    WindowSizeTracker tracker;
    EXPECT_EQ(Play(tracker, kWindowed, s.steps), s.refits);
    EXPECT_EQ(tracker.area(), s.refits.empty() ? kWindowed : s.refits.back().area);
  }
}

TEST(WindowSizeTracker, PixelsPerPointFollowTheMeasure) {
  struct Case {
    WindowArea area;
    float x, y;
  };
  const Case cases[] = {
      {Area(530, 942), 1, 1},
      {{1060, 1884, 530, 942}, 2, 2},
      {{1500, 900, 1000, 600}, 1.5f, 1.5f},
      // A minimised window may measure nothing: pointer positions pass unchanged.
      {{0, 0, 0, 0}, 1, 1},
  };
  WindowSizeTracker tracker;
  EXPECT_EQ(tracker.pixelsPerPointX(), 1) << "before any measure";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.area));
    tracker.Measured(c.area);
    EXPECT_FLOAT_EQ(tracker.pixelsPerPointX(), c.x);
    EXPECT_FLOAT_EQ(tracker.pixelsPerPointY(), c.y);
  }
}

}  // namespace
}  // namespace engine
