#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/motion.h"
#include "engine/anim/pose_driver.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimatorState {
  std::string name;
  // Seconds. A state without a positive duration never ends on its own.
  float duration = 0;
  bool loop = false;
  // Where the state goes when it has played to its end; empty means the rest state.
  std::string next;
  // The state stays at its last pose when it ends instead of moving on.
  bool hold = false;
  // Keyed over normalized time, 0 at the start of the state and 1 at its end.
  Motion motion;
};

// A state machine of named states moved by triggers and bools, which also poses its
// object (scale, offset, rotation, alpha, frame) as its states play. It sits in its rest
// state ("Idle" unless changed) from the start and after every state that ends with
// nowhere else to go. Runs on scaled game time.
//
// Transitions are looked at once per frame, before time moves on: those from any state
// first, then those from the current state, each group in the order added; the first
// that applies is taken. A trigger stays set until a transition takes it or it is reset.
class Animator : public Component {
 public:
  // The `from` of a transition that applies in every state.
  static constexpr char kAnyState[] = "";

  AnimatorState& AddState(AnimatorState state);
  AnimatorState& AddState(std::string name, float duration, Motion motion = {});
  // The rest state need not be added; without an entry it simply has no pose.
  void SetRestState(std::string name);
  const std::string& restState() const { return rest_; }

  void AddTransition(std::string from, std::string to, std::string trigger);
  // Taken while the bool has `value`. Never into the state it is already in, so a
  // condition that keeps holding does not restart the state every frame.
  void AddBoolTransition(std::string from, std::string to, std::string boolName, bool value);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  // Jumps straight into a state (from its start). An unknown name is logged and ignored.
  void Play(const std::string& state);

  // Playback rate; 0 freezes the animator, negative is taken as 0.
  void SetSpeed(float speed);
  float speed() const { return speed_; }

  const std::string& currentState() const { return current_; }
  bool IsInState(std::string_view name) const { return current_ == name; }
  // 0..1 through the current state (through the current cycle for a looping one); 0 for
  // a state that never ends.
  float normalizedTime() const;

  float alpha() const { return pose_.alpha(); }
  int frame() const { return pose_.frame(); }

  // Raised with the state's name when it is entered and when it plays to its end (a
  // looping state never ends; a state left through a transition did not end).
  Event<const std::string&> onStateEntered;
  Event<const std::string&> onStateFinished;

  void Start() override;
  void Update() override;

 private:
  struct Transition {
    std::string from, to, trigger, boolName;
    bool boolValue = false;
  };

  const AnimatorState* FindState(const std::string& name) const;
  bool Applies(const Transition& t) const;
  void TakeTransition();
  // Enters a state from its start; false (logged) when there is no such state.
  bool Enter(const std::string& name);
  void Advance(float seconds);
  void ApplyPose();

  std::map<std::string, AnimatorState, std::less<>> states_;
  std::vector<Transition> transitions_;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::string rest_ = "Idle";
  std::string current_ = "Idle";
  float time_ = 0;
  float speed_ = 1;
  bool entered_ = false;
  bool finished_ = false;
  // Counts state entries, so code after an event can tell a handler moved the animator.
  uint64_t entries_ = 0;
  PoseDriver pose_;
};

}  // namespace engine
