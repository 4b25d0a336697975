/*
 * Formats the progress of a batch of runs and decides when a new line is worth printing. Update
 * drops a call when neither the percentage nor the time since the last print has moved enough,
 * while Finish skips that check. Both end in Print, which takes the elapsed time since the printer
 * was constructed and gets its text from ProgressLine.
 */
#include "tools/measure_levels/progress.h"

#include <unistd.h>

#include <cmath>

namespace measure {
namespace {

// Rounding comes before the split, so a fraction carries over properly: 59.6 gives 01:00, and 3725
// gives 1:02:05.
std::string Clock(double seconds) {
  const long whole = std::lround(seconds);
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof(text), "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof(text), "%02ld:%02ld", whole / 60, whole % 60);
  }
  return text;
}

// A plain line at every tenth of the way, and at least this often in between.
constexpr auto kPlainLineEvery = std::chrono::seconds(30);

}  // namespace

std::string ProgressLine(int levels, int seeds, int done, int total, double elapsedSeconds) {
  const int percent = total > 0 ? done * 100 / total : 100;
  std::string line = "measuring " + std::to_string(levels) + (levels == 1 ? " level" : " levels") + " x " +
                     std::to_string(seeds) + (seeds == 1 ? " seed" : " seeds") + ": " + std::to_string(done) + "/" +
                     std::to_string(total) + " runs, " + std::to_string(percent) + " %";
  // The mean time per run so far times the runs left: 10 of 40 done after 20 s gives 2 s x 30,
  // shown as 01:00.
  if (done > 0 && done < total) line += ", " + Clock(elapsedSeconds / done * (total - done)) + " left";
  if (done == total) line += ", " + Clock(elapsedSeconds) + " in all";
  return line;
}

ProgressPrinter::ProgressPrinter(std::FILE* stream, int levels, int seeds, int total)
    : stream_(stream), terminal_(::isatty(::fileno(stream)) == 1), levels_(levels), seeds_(seeds), total_(total) {}

void ProgressPrinter::Update(int done) {
  const int percent = total_ > 0 ? done * 100 / total_ : 100;
  const auto now = std::chrono::steady_clock::now();
  // Whole division compares tenths, so 39 to 40 prints but 40 to 41 waits. The starting -100
  // matches no real tenth, so the first call gets through.
  if (!terminal_ && percent / 10 == lastPercent_ / 10 && now - lastPrinted_ < kPlainLineEvery) return;
  if (terminal_ && percent == lastPercent_ && now - lastPrinted_ < std::chrono::seconds(1)) return;
  lastPercent_ = percent;
  lastPrinted_ = now;
  Print(done, false);
}

void ProgressPrinter::Finish(int done) {
  // A plain line of these figures may be out already; a terminal's line still needs its end.
  if (terminal_ || done != lastDone_) Print(done, true);
}

void ProgressPrinter::Print(int done, bool last) {
  lastDone_ = done;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::string line = ProgressLine(levels_, seeds_, done, total_, elapsed);
  if (terminal_) {
    // Spaces wipe what a longer line before left behind.
    const size_t length = line.size();
    // The length kept for next time is the one without padding, or the line could never shrink
    // again.
    if (length < lastLength_) line.append(lastLength_ - length, ' ');
    lastLength_ = length;
    std::fprintf(stream_, "\r%s%s", line.c_str(), last ? "\n" : "");
  } else {
    std::fprintf(stream_, "%s\n", line.c_str());
  }
  std::fflush(stream_);
}

}  // namespace measure
