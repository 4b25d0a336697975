#pragma once

#include <optional>
#include <string>

namespace zindra {

// What a headless run reports: one JSON line on stdout. Only simulated figures, so the
// same seed prints the same line.
struct RunSummary {
  int frames = 0;
  double simSeconds = 0;
  int level = 0;
  // "won", "lost", "none" (no result yet) or "unplayable" (the level could not be loaded).
  std::string result = "none";
  int score = 0;
  int stars = 0;
  int shots = 0;
  int holes = 0;
  // Items and star gems collected, boosters used.
  int items = 0;
  int gems = 0;
  int boosters = 0;
  // Levels with a configurable boss or block character: the hits the boss took (its
  // successor's too), whether its last form was beaten, and the shots the block character
  // swallowed.
  struct Boss {
    int hits = 0;
    bool defeated = false;
    int blocked = 0;
  };
  std::optional<Boss> boss;
};

std::string ToJsonLine(const RunSummary& summary);

}  // namespace zindra
