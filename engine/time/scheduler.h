#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {

class Component;

// Delayed calls, named invokes and routines, all owned by a component. Work whose owner
// was destroyed, or stopped being active and enabled, since it was started is dropped and
// never runs. Entries are marked during a pass and swept after it.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `task` once after `delay` seconds of game time; a delay of 0 (or less) means the next frame.
  void Schedule(Component& owner, float delay, std::function<void()> task);
  // rate < 0: once. rate >= 0: repeatedly every `rate` seconds (at least once a frame).
  void Invoke(Component& owner, const std::string& name, float delay, float rate, std::function<void()> call);
  // name null: every invoke of the owner.
  void CancelInvoke(const Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string* name) const;

  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines(const Component& owner);
  bool IsRunning(RoutineHandle routine) const;
  size_t routineCount() const;

  // The frame's pass over due calls and routines.
  void RunDue();
  void Clear();

 private:
  struct Call {
    Ref<Component> owner;
    uint32_t epoch;
    std::string name;
    bool named;
    float due;
    float rate;
    int scheduledFrame;
    std::function<void()> fn;
    bool done = false;
  };
  struct RoutineEntry {
    uint64_t id;
    Ref<Component> owner;
    uint32_t epoch;
    Routine::Handle handle;
    bool done = false;
  };
  static bool OwnerValid(const Ref<Component>& owner, uint32_t epoch);
  bool RoutineReady(RoutineEntry& entry);
  void Resume(RoutineEntry& entry);
  void Sweep();

  // A deque, so a call scheduled from inside a running call never moves the running one.
  std::deque<Call> calls_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  uint64_t nextRoutineId_ = 1;
  int passDepth_ = 0;
};

}  // namespace engine
