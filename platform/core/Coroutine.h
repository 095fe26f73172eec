#pragma once
// Timed routines: C++20 coroutines started on a component with StartCoroutine.
//
//   pd::Routine Blink() {
//     for (;;) { Toggle(); co_await pd::WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first co_await, then resumes in the frame's routine phase
// (after Update, before LateUpdate). WaitForSeconds counts game time, so it stands still while the
// time scale is 0; WaitForSecondsRealtime counts real time; NextFrame resumes in the next frame.
// A routine may co_await another Routine, which runs to its end first.
// A routine ends when it returns, on StopCoroutine/StopAllCoroutines, when its component is
// destroyed, and when its object becomes inactive. Disabling only the component does not stop it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/RoutineFramePool.h"

namespace pd {

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    uint64_t frameOfWait = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> parent;
    std::coroutine_handle<promise_type> child;

    // Frames come from the routine pool, so starting a routine on a steady frame allocates nothing.
    static void* operator new(std::size_t size) { return routine_pool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { routine_pool::Free(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parent = h.promise().parent;
        if (parent) {
          parent.promise().child = {};
          return parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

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
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child of the current one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().parent = parent;
    parent.promise().child = handle_;
    parent.promise().wait = WaitKind::None;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
double RoutineGameTime();
double RoutineRealTime();
uint64_t RoutineFrame();
}  // namespace detail

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameTime;
    h.promise().wakeAt = detail::RoutineGameTime() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealTime;
    h.promise().wakeAt = detail::RoutineRealTime() + seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().frameOfWait = detail::RoutineFrame();
  }
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which the condition holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine for StopCoroutine.
struct RoutineId {
  uint64_t value = 0;
  bool empty() const { return value == 0; }
};

}  // namespace pd
