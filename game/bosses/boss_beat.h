#pragma once

namespace zindra {

// A boss's repeating beat (its jumps, shots, shield ticks) on game time: the first `first`
// seconds after the start, then every `every` seconds. The boss advances it only while the
// game is not paused under a dialog, so nothing it does comes due behind the dialog.
class BossBeat {
 public:
  BossBeat() = default;
  BossBeat(float first, float every) : left_(first), every_(every) {}

  // Moves on by `seconds`; true when a beat came due in them. A long frame that spans
  // several beats counts as one: a boss does each thing once a frame at most.
  bool Advance(float seconds) {
    left_ -= seconds;
    if (left_ > 0) return false;
    if (every_ <= 0) {
      left_ = 0;
      return true;
    }
    while (left_ <= 0) left_ += every_;
    return true;
  }
  float SecondsToNext() const { return left_; }

 private:
  float left_ = 0;
  float every_ = 0;
};

}  // namespace zindra
