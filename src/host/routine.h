#pragma once
// Stepwise routines: a behaviour operation written as a coroutine that waits seconds of game time.
//
//   host::Routine reproduce() { co_await host::WaitSeconds{1}; video->play(); }
//   host().routines().start(object(), reproduce());
//
// The host advances routines once per frame, after the frame hooks; a routine whose object is gone
// or hidden is dropped.
#include "host/compat.h"
#include <exception>
#include <utility>
#include <vector>

#include "host/ref.h"

namespace host {

class Routine {
 public:
  struct promise_type {
    float wait = 0;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool done() const { return !h_ || h_.done(); }
  /// Runs until the next wait or the end.
  void resume() {
    if (!done()) h_.resume();
  }
  float& wait() { return h_.promise().wait; }
  /// The exception that ended the routine, if one did.
  std::exception_ptr error() const { return h_ ? h_.promise().error : nullptr; }

 private:
  std::coroutine_handle<promise_type> h_;
};

/// co_await WaitSeconds{s}: resume once s seconds of game time have passed (time-scaled).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept { h.promise().wait = seconds; }
  void await_resume() const noexcept {}
};

class Routines {
 public:
  /// Starts a routine owned by `owner`: it runs at once up to its first wait, and its waits count
  /// from the next frame on.
  void start(ObjectRef owner, Routine routine);
  /// Advances every routine by `dt` seconds of game time.
  void advance(float dt);
  void clear() { running_.clear(); }
  size_t count() const { return running_.size(); }

 private:
  struct Running {
    ObjectRef owner;
    Routine routine;
    bool fresh = true;  ///< started during this frame
  };
  void report(Running& r);
  std::vector<Running> running_;
};

}  // namespace host
