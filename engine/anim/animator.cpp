/*
 * Each update takes at most one transition, then moves the current state's clock and hands the
 * motion sampled there to the pose driver. Every entry, whether from Play, a transition, Start or
 * a state running out, goes through Enter, which resets the clock and applies the opening pose
 * before telling listeners. Listeners may call back into the animator, so they get copies of
 * names, and the entry count is checked after a finish.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

AnimatorState& Animator::AddState(AnimatorState state) {
  std::string name = state.name;
  return states_[name] = std::move(state);
}

AnimatorState& Animator::AddState(std::string name, float duration, Motion motion) {
  AnimatorState state;
  state.name = std::move(name);
  state.duration = duration;
  state.motion = std::move(motion);
  return AddState(std::move(state));
}

void Animator::SetRestState(std::string name) {
  rest_ = std::move(name);
  // Until the first entry the current state follows the rest state, so Start enters the new one;
  // later changes do not move the animator.
  if (!entered_) current_ = rest_;
}

void Animator::AddTransition(std::string from, std::string to, std::string trigger) {
  transitions_.push_back({std::move(from), std::move(to), std::move(trigger), {}, false});
}

void Animator::AddBoolTransition(std::string from, std::string to, std::string boolName, bool value) {
  transitions_.push_back({std::move(from), std::move(to), {}, std::move(boolName), value});
}

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& state) { Enter(state); }

void Animator::SetSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

float Animator::normalizedTime() const {
  const AnimatorState* s = FindState(current_);
  return s && s->duration > 0 ? time_ / s->duration : 0.0f;
}

void Animator::Start() {
  if (!entered_) Enter(current_);
}

void Animator::Update() { Advance(Time::deltaTime * speed_); }

const AnimatorState* Animator::FindState(const std::string& name) const {
  auto it = states_.find(name);
  return it == states_.end() ? nullptr : &it->second;
}

bool Animator::Applies(const Transition& t) const {
  if (!t.trigger.empty()) return triggers_.count(t.trigger) > 0;
  return t.to != current_ && GetBool(t.boolName) == t.boolValue;
}

void Animator::TakeTransition() {
  for (bool anyState : {true, false}) {
    for (const Transition& t : transitions_) {
      if ((t.from == kAnyState) != anyState) continue;
      if (!anyState && t.from != current_) continue;
      if (!Applies(t)) continue;
      // Used up before Enter, so the same trigger set again by an entry handler survives for a
      // later update.
      if (!t.trigger.empty()) triggers_.erase(t.trigger);
      Enter(std::string(t.to));  // a copy: an entry handler may add transitions
      return;
    }
  }
}

bool Animator::Enter(const std::string& name) {
  if (!FindState(name) && name != rest_) {
    Log::Warning("animator on \"" + gameObject().name() + "\" has no state \"" + name + "\"");
    return false;
  }
  current_ = name;
  time_ = 0;
  finished_ = false;
  entered_ = true;
  ++entries_;
  ApplyPose();
  onStateEntered.Invoke(std::string(current_));
  return true;
}

void Animator::Advance(float seconds) {
  TakeTransition();
  const AnimatorState* s = FindState(current_);
  if (!s || s->duration <= 0 || finished_) return;

  time_ += seconds;
  if (s->loop) {
    // Keeps the overshoot: with duration 0.5, 0.45 plus 0.1 wraps to 0.05.
    time_ = std::fmod(time_, s->duration);
  } else if (time_ >= s->duration) {
    // Clamped so the final pose is sampled at exactly 1; the overshoot is dropped and the next
    // state starts at 0.
    time_ = s->duration;
    finished_ = true;
    ApplyPose();
    const uint64_t entries = entries_;
    onStateFinished.Invoke(std::string(current_));
    // The count also catches a handler that re-entered this same state, which comparing names
    // would miss.
    if (entries_ != entries || s->hold) return;
    const std::string& to = s->next.empty() ? rest_ : s->next;
    // The rest state has nowhere further to go: it stays at its end.
    if (to == current_ && to == rest_) return;
    // A next state that was never added falls back to the rest state, which Enter accepts even
    // without an entry.
    if (!Enter(std::string(to))) Enter(std::string(rest_));
    return;
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  const AnimatorState* s = FindState(current_);
  if (!s) return;
  pose_.Apply(transform(), s->motion.Sample(normalizedTime()));
}

}  // namespace engine
