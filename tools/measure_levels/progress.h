#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace measure {

// "measuring 60 levels x 40 seeds: 1234/2400 runs, 51 %, 00:41 left". The time left is
// guessed from the pace so far; before the first run ends there is no guess.
std::string ProgressLine(int levels, int seeds, int done, int total, double elapsedSeconds);

// Shows the progress on a stream: one line rewritten in place on a terminal, otherwise a
// plain line now and then so a log stays short.
class ProgressPrinter {
 public:
  ProgressPrinter(std::FILE* stream, int levels, int seeds, int total);
  void Update(int done);
  // The last figures, ending the line.
  void Finish(int done);

 private:
  void Print(int done, bool last);

  std::FILE* stream_;
  bool terminal_;
  int levels_, seeds_, total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastPrinted_ = start_;
  int lastPercent_ = -100;  // no line yet
  int lastDone_ = -1;
  size_t lastLength_ = 0;
};

}  // namespace measure
