#pragma once

#include <cstdint>
#include <vector>

// What the board is busy with. Anything that must not overlap a new shot or a match check
// (a ball in flight, a ball sliding into a chain, a group rolling back, the backward booster)
// registers for as long as it lasts; the shooter, the boosters, the match check and the
// spawner act only while the board is normal. Every Begin must be ended exactly once: an
// unmatched Begin keeps the board busy until the next level start.

namespace zindra {

class GameState {
 public:
  enum class State : int32_t {
    Normal = 0,
    Flying = 1,
    Joining = 2,
    Reversing = 3,
    Backwarding = 4,
  };

  // The registrations in the order they were made; the same state may be there several
  // times. Normal is always the first entry.
  static inline std::vector<State> states{State::Normal};
  // The pause item holds the chains still.
  static inline bool pauseByItem = false;
  // A dialog that pauses the game is open.
  static inline bool pauseGame = false;

  // Level start: only Normal is left. The pause flags are the caller's to clear.
  static void Init();

  static void BeginFlying() { states.push_back(State::Flying); }
  static void BeginJoining() { states.push_back(State::Joining); }
  static void BeginReversing() { states.push_back(State::Reversing); }
  static void BeginBackwarding() { states.push_back(State::Backwarding); }

  // Each removes one registration of its state, if there is one.
  static void EndFlying() { End(State::Flying); }
  static void EndJoining() { End(State::Joining); }
  static void EndReversing() { End(State::Reversing); }
  static void EndBackwarding() { End(State::Backwarding); }

  static bool IsNormal() { return states.size() == 1 && states.front() == State::Normal; }
  static bool IsFlying() { return Contains(State::Flying); }
  static bool IsBackwarding() { return Contains(State::Backwarding); }

  // The state of a fresh application run, pause flags included; for tests.
  static void Reset();

 private:
  static void End(State state);
  static bool Contains(State state);
};

}  // namespace zindra
