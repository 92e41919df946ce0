#pragma once

#include <expected>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/dispatch/Task.h"

namespace quorvo::platform {

/// How a call ended: what a completion takes.
template <class T = void>
using Outcome = std::expected<T, AnyError>;

/// The value, or its error thrown.
template <class T>
T valueOrThrow(Outcome<T> outcome) {
  if (!outcome) outcome.error().raise();
  if constexpr (!std::is_void_v<T>) return std::move(*outcome);
}

/// Awaits a task without throwing; for a failure whose handling must itself await, as a `catch` cannot.
template <class T>
Task<Outcome<T>> outcomeOf(Task<T> task) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      co_return {};
    } else {
      co_return co_await task;
    }
  } catch (...) {
    co_return std::unexpected(AnyError::current());
  }
}

namespace detail {

/// A suspended coroutine and the queue it goes on on.
struct Waiter {
  Queue queue;
  std::coroutine_handle<> coroutine;

  template <class Promise>
  static Waiter of(std::coroutine_handle<Promise> coroutine) {
    return {*coroutine.promise().context.queue, coroutine};
  }
  void resume() && { resumeOnQueue(std::move(queue), coroutine); }
};

/// An outcome that is set once and that any number of coroutines can await.
template <class T>
class OutcomeSlot {
  struct Awaiter : std::suspend_always {
    OutcomeSlot& slot;

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> coroutine) {
      std::lock_guard lock(slot.mutex_);
      if (slot.outcome_) return false;
      slot.waiters_.push_back(Waiter::of(coroutine));
      return true;
    }
    Outcome<T>& await_resume() const { return *slot.outcome_; }
  };

 public:
  /// Only the first outcome counts.
  void set(Outcome<T> outcome) {
    std::unique_lock lock(mutex_);
    if (outcome_) return;
    outcome_.emplace(std::move(outcome));
    std::vector<Waiter> waiters = std::move(waiters_);
    lock.unlock();
    for (Waiter& waiter : waiters) std::move(waiter).resume();
  }

  bool isSet() {
    std::lock_guard lock(mutex_);
    return outcome_.has_value();
  }

  Awaiter wait() { return {.slot = *this}; }

 private:
  std::mutex mutex_;
  std::optional<Outcome<T>> outcome_;
  std::vector<Waiter> waiters_;
};

}  // namespace detail
}  // namespace quorvo::platform
