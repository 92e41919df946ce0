#pragma once

#include <concepts>
#include <memory>

#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/Outcome.h"

namespace quorvo::platform {
namespace detail {

/// The bottom of a chain of tasks. It starts on its queue and frees itself at its end.
struct RootCoroutine {
  struct promise_type {
    promise_type(const Queue& queue, const std::stop_token& cancellation, auto&...)
        : context{&queue, &cancellation} {}

    auto initial_suspend() noexcept {
      struct Start : std::suspend_always {
        void await_suspend(std::coroutine_handle<promise_type> root) { Waiter::of(root).resume(); }
      };
      return Start();
    }
    RootCoroutine get_return_object() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { throw; }

    TaskContext context;
  };
};

/// Runs a task on a queue and hands its outcome to `completion`, there.
template <class T, class Completion>
RootCoroutine launch([[maybe_unused]] Queue queue, [[maybe_unused]] std::stop_token cancellation,
                     Task<T> task, Completion completion) {
  Outcome<T> outcome = co_await outcomeOf(std::move(task));
  completion(std::move(outcome));
}

/// Keeps a coroutine lambda, and so its captures, alive while it runs.
template <std::invocable Body>
std::invoke_result_t<Body&> taskOf(Body body) {
  co_return co_await body();
}

template <class T>
Task<T> taskOf(Task<T> task) {
  return task;
}

}  // namespace detail

/// A handle to a task that runs by itself. It is not cancelled with the task that started it, with one that
/// awaits it, or when its handles are gone. Callable from any thread; handles of one job are equal.
template <class T = void>
class Job {
 public:
  Job(Task<T> task, Queue queue) {
    detail::launch(std::move(queue), state_->cancellation.get_token(), std::move(task),
                   [state = state_](Outcome<T> outcome) { state->slot.set(std::move(outcome)); });
  }

  /// A copy of the result, or the error thrown, for each of any number of callers.
  Task<T> value() const { return valueOf(state_); }

  void cancel() const { std::stop_source(state_->cancellation).request_stop(); }

  bool operator==(const Job&) const = default;

 private:
  struct State {
    std::stop_source cancellation;
    detail::OutcomeSlot<T> slot;
  };

  static Task<T> valueOf(std::shared_ptr<State> state) {
    co_return valueOrThrow<T>(co_await state->slot.wait());
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Starts a task, or a coroutine lambda, on a queue, and returns at once.
template <class Body>
auto spawn(Body body, Queue queue = DispatchQueue::global()) {
  return Job(detail::taskOf(std::move(body)), std::move(queue));
}

/// Makes the calling thread the main thread until a task, or a coroutine lambda, has ended on it.
/// Gives its result or throws its error. For a thread without an event loop of its own.
template <class Body>
auto runMainLoop(Body body) {
  auto task = detail::taskOf(std::move(body));
  using T = decltype(task)::Value;
  std::optional<Outcome<T>> result;
  detail::launch(DispatchQueue::main(), std::stop_token(), std::move(task),
                 [&result](Outcome<T> outcome) { result.emplace(std::move(outcome)); });
  serveMainQueueUntil([&result] { return result.has_value(); });
  return valueOrThrow<T>(std::move(*result));
}

}  // namespace quorvo::platform
