#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/time/coroutine.h"

namespace engine {

// A routine: a coroutine owned by a component, resumed by the frame loop. Write it as a
// member function returning Routine and start it with Component::StartRoutine:
//
//   Routine Spawner::Spawn() {
//     co_await WaitForSeconds(0.5f);
//     co_await NextFrame();
//     co_await WaitUntil([this] { return ready; });
//   }
//
// Parameters are taken by value (a routine outlives the caller's frame), and no capturing
// lambda is itself a coroutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
  enum class Kind { Frame, Seconds, RealtimeSeconds, Condition, Routine };
  Kind kind = Kind::Frame;
  float until = 0;
  std::function<bool()> condition;
  RoutineHandle routine;
  int suspendedFrame = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool failed = false;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
int CurrentFrame();
float CurrentTime();
float CurrentRealtime();

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    wait.suspendedFrame = CurrentFrame();
    h.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Game time (scaled); zero or less waits one frame.
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Seconds;
  w.until = detail::CurrentTime() + seconds;
  return {std::move(w)};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealtimeSeconds;
  w.until = detail::CurrentRealtime() + seconds;
  return {std::move(w)};
}
inline detail::WaitAwaiter NextFrame() { return {RoutineWait{}}; }
// GCC 12 destroys a temporary closure in a co_await expression twice after the routine
// resumes, which releases whatever it captured once too often. So a predicate written in
// place may capture only trivially destructible state (`this`, handles, numbers); one that
// captures more (a shared_ptr, a string) is named first and passed by name:
//   auto done = [request] { return request.done(); };
//   co_await WaitUntil(done);
template <class F>
constexpr bool kSafeInPlacePredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>;

// Checked once a frame, from the next frame on.
template <class F>
detail::WaitAwaiter WaitUntil(F&& condition) {
  static_assert(kSafeInPlacePredicate<F>,
                "a predicate written in place must capture only trivially destructible state; name it first");
  RoutineWait w;
  w.kind = RoutineWait::Kind::Condition;
  w.condition = std::function<bool()>(std::forward<F>(condition));
  return {std::move(w)};
}
template <class F>
detail::WaitAwaiter WaitWhile(F&& condition) {
  static_assert(kSafeInPlacePredicate<F>,
                "a predicate written in place must capture only trivially destructible state; name it first");
  std::function<bool()> c(std::forward<F>(condition));
  auto negated = [c = std::move(c)] { return !c(); };
  return WaitUntil(negated);
}
// Waits for another routine (started with StartRoutine) to finish or be stopped.
inline detail::WaitAwaiter WaitFor(RoutineHandle routine) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Routine;
  w.routine = routine;
  return {std::move(w)};
}

}  // namespace engine
