/*
 * Runs delayed calls and routines once a frame for as long as their owner stays active. RunDue
 * goes through the calls first, then the routines, and drops entries whose owner is gone or was
 * switched off. Stopping or cancelling only marks an entry as done; Sweep removes it later. While
 * passDepth_ is above zero Sweep does nothing, so code running inside a pass can stop any routine,
 * itself included, without freeing a frame in use.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Float clocks drift by a few ulps over many frames; a wait of 0.5 s must end on the
// 30th frame of 1/60 s, not the 31st.
constexpr float kClockSlack = 1e-4f;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

// Comparing epochs rejects work from an earlier activation even if the owner is active again now.
bool Scheduler::OwnerValid(const Ref<Component>& owner, uint32_t epoch) {
  Component* c = owner.get();
  return c && c->isActiveAndEnabled() && c->activationEpoch() == epoch;
}

// The rate of -1 means once, and the recorded frame holds even a zero delay until the next frame.
// The entry is unnamed, so CancelInvoke and IsInvoking pass over it.
void Scheduler::Schedule(Component& owner, float delay, std::function<void()> task) {
  calls_.push_back({Ref<Component>(owner), owner.activationEpoch(), {}, false, Time::time + std::max(delay, 0.0f), -1,
                    Time::frameCount, std::move(task)});
}

void Scheduler::Invoke(Component& owner, const std::string& name, float delay, float rate, std::function<void()> call) {
  calls_.push_back({Ref<Component>(owner), owner.activationEpoch(), name, true, Time::time + std::max(delay, 0.0f), rate,
                    Time::frameCount, std::move(call)});
}

void Scheduler::CancelInvoke(const Component& owner, const std::string* name) {
  for (auto& c : calls_)
    if (c.named && c.owner == &owner && (!name || c.name == *name)) c.done = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string* name) const {
  for (auto& c : calls_)
    if (!c.done && c.named && c.owner == &owner && (!name || c.name == *name) && OwnerValid(c.owner, c.epoch))
      return true;
  return false;
}

RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
  if (!owner.isActiveAndEnabled()) {
    Log::Warning("a routine cannot start on an inactive or disabled component");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = Ref<Component>(owner);
  entry->epoch = owner.activationEpoch();
  entry->handle = routine.Release();
  if (!entry->handle) return {};
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  RoutineHandle handle{raw->id};
  // The routine runs at once up to its first wait. Holding the depth keeps its entry alive if it
  // stops itself meanwhile.
  ++passDepth_;
  Resume(*raw);
  --passDepth_;
  Sweep();
  return handle;
}

void Scheduler::Resume(RoutineEntry& entry) {
  entry.handle.resume();
  if (entry.handle.done()) entry.done = true;
}

void Scheduler::StopRoutine(RoutineHandle routine) {
  for (auto& r : routines_)
    if (r->id == routine.id) r->done = true;
  Sweep();
}

void Scheduler::StopAllRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->done = true;
  Sweep();
}

bool Scheduler::IsRunning(RoutineHandle routine) const {
  // Checks the owner too, so a routine counts as stopped as soon as its owner is disabled, before
  // RunDue marks it.
  for (auto& r : routines_)
    if (r->id == routine.id) return !r->done && OwnerValid(r->owner, r->epoch);
  return false;
}

size_t Scheduler::routineCount() const {
  size_t n = 0;
  // Goes by the mark alone, so routines of a disabled owner still count until the next RunDue.
  for (auto& r : routines_) n += r->done ? 0 : 1;
  return n;
}

bool Scheduler::RoutineReady(RoutineEntry& entry) {
  if (!OwnerValid(entry.owner, entry.epoch)) {
    entry.done = true;
    return false;
  }
  const RoutineWait& w = entry.handle.promise().wait;
  // A routine that suspended in this frame waits for a later one, whatever it waits for.
  if (Time::frameCount <= w.suspendedFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::Seconds: return Time::time + kClockSlack >= w.until;
    case RoutineWait::Kind::RealtimeSeconds: return Time::unscaledTime + kClockSlack >= w.until;
    case RoutineWait::Kind::Condition: return !w.condition || w.condition();
    // An unknown or empty handle is not running, so the wait ends; real ids start at 1.
    case RoutineWait::Kind::Routine: return !IsRunning(w.routine);
  }
  return true;
}

void Scheduler::RunDue() {
  ++passDepth_;
  // The count is fixed up front, so calls added during the pass wait for the next one.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    Call& c = calls_[i];
    if (c.done) continue;
    if (!OwnerValid(c.owner, c.epoch)) {
      c.done = true;
      continue;
    }
    if (Time::frameCount <= c.scheduledFrame || Time::time + kClockSlack < c.due) continue;
    if (c.rate < 0) {
      // Marked before it runs, so IsInvoking no longer reports it from inside the call.
      c.done = true;
    } else {
      // Missed periods are not replayed one by one: due at 1.0 with a rate of 0.1, a call run at
      // 1.5 is next due at 1.5, not 1.1.
      c.due = std::max(c.due + c.rate, Time::time);
      c.scheduledFrame = Time::frameCount;
    }
    auto fn = c.fn;  // the call may cancel itself
    fn();
  }
  // This count includes routines the calls above just started; the frame check in RoutineReady
  // holds those back.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry* r = routines_[i].get();
    if (r->done || !RoutineReady(*r)) continue;
    Resume(*r);
  }
  --passDepth_;
  Sweep();
}

void Scheduler::Sweep() {
  if (passDepth_ > 0) return;
  while (!calls_.empty() && calls_.front().done) calls_.pop_front();
  if (std::any_of(calls_.begin(), calls_.end(), [](const Call& c) { return c.done; }))
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.done; }), calls_.end());
  // Destroying a frame runs its locals' destructors, which may stop other routines:
  // take the finished ones out first.
  std::vector<std::unique_ptr<RoutineEntry>> finished;
  for (auto& r : routines_)
    if (r->done) finished.push_back(std::move(r));
  if (finished.empty()) return;
  routines_.erase(std::remove(routines_.begin(), routines_.end(), nullptr), routines_.end());
  // A destructor that stops another routine then only marks it, and a later Sweep removes it.
  ++passDepth_;
  for (auto& r : finished) r->handle.destroy();
  --passDepth_;
}

void Scheduler::Clear() {
  calls_.clear();
  for (auto& r : routines_) r->done = true;
  Sweep();
}

}  // namespace engine
