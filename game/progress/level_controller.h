#pragma once

namespace zindra {

// Level progress: the level being played, the highest unlocked level, each level's best
// stars. Levels are numbered from 1.
class LevelController {
 public:
  LevelController() = delete;

  static int GetCurrentLevel();
  static void SetCurrentLevel(int level);
  static int GetUnlockLevel();
  // Stored as given; callers only ever raise it.
  static void SetUnlockLevel(int level);
  static int GetNumStar(int level, int defaultStar = 0);
  // Keeps the better of the stored and the new count: stars never go down.
  static void SetNumStar(int level, int value);
};

}  // namespace zindra
