#pragma once

namespace engine {

// The drawing area of a desktop window: `pixels` what GL draws into, `points` the unit
// pointer positions come in (the two differ on high-density displays).
struct WindowArea {
  int pixelWidth = 0, pixelHeight = 0;
  int pointWidth = 0, pointHeight = 0;

  bool operator==(const WindowArea&) const = default;
};

// Decides when the desktop window is measured and when the game re-fits to it. SDL takes
// the display's size for the window's the moment full screen is asked for, reports it in
// its own size-changed event, and keeps it when no window manager carries the request out
// (there is none, or it refuses); a window manager that does may resize the window only a
// few frames later. So nothing is read at the request: the window is measured on the
// frames after each of its events and after each request, and every measure that differs
// from the area in use re-fits the game to it.
class WindowSizeTracker {
 public:
  // Frames the window is measured on after something that may change its size: long
  // enough for a window manager to answer, short enough that an idle window costs little.
  static constexpr int kSettleFrames = 60;
  // Outside those, one frame in this many measures too: a slow window manager may resize
  // the window after the settling frames to the size SDL already assumed, and SDL then
  // sends no event at all.
  static constexpr int kIdleMeasureFrames = 30;

  // One of the window's events came, or full screen was asked for or left.
  void WindowMayChange() { framesToMeasure_ = kSettleFrames; }
  // Whether the window is to be measured this frame; counts the frame.
  bool MeasureDue();
  // A measure of the window; true when it differs from the area in use, which it then
  // becomes. A first measure always counts as a change.
  bool Measured(const WindowArea& area);

  const WindowArea& area() const { return area_; }
  // Pixels per point across and down, 1 before any measure.
  float pixelsPerPointX() const;
  float pixelsPerPointY() const;

 private:
  WindowArea area_;
  bool measured_ = false;
  int framesToMeasure_ = 0;
  int framesSinceMeasure_ = 0;
};

}  // namespace engine
