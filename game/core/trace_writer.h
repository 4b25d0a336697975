#pragma once

#include <ostream>
#include <string>

// One JSON line per frame describing the running level's chains: the play state, every
// path's balls front to back and the balls in flight. The fields are in docs/trace.md.

namespace zindra {

// The line for frame `frame` (no newline); "{}"-like with empty paths when no level runs.
std::string TraceFrameJson(int frame);

class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}
  // Writes the frame's line and flushes it, so a run that stops early keeps every line.
  void WriteFrame(int frame);

 private:
  std::ostream& out_;
};

}  // namespace zindra
