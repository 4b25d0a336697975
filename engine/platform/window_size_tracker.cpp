/*
 * Counts frames down through the settling period and then up to the idle interval to say when to
 * measure, and keeps the last area so that only a differing one counts as a change.
 */
#include "engine/platform/window_size_tracker.h"

namespace engine {

namespace {

float Ratio(int pixels, int points) { return points > 0 && pixels > 0 ? static_cast<float>(pixels) / points : 1.0f; }

}  // namespace

bool WindowSizeTracker::MeasureDue() {
  if (framesToMeasure_ > 0) {
    --framesToMeasure_;
    // Restarting the idle count here puts the first idle measure a full interval after the last
    // settling one.
    framesSinceMeasure_ = 0;
    return true;
  }
  if (++framesSinceMeasure_ < kIdleMeasureFrames) return false;
  framesSinceMeasure_ = 0;
  return true;
}

bool WindowSizeTracker::Measured(const WindowArea& area) {
  if (measured_ && area == area_) return false;
  measured_ = true;
  area_ = area;
  return true;
}

float WindowSizeTracker::pixelsPerPointX() const { return Ratio(area_.pixelWidth, area_.pointWidth); }
float WindowSizeTracker::pixelsPerPointY() const { return Ratio(area_.pixelHeight, area_.pointHeight); }

}  // namespace engine
