#pragma once

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#error "GCC before 13 frees aggregate arguments of an awaited call twice. Use Clang 19 or GCC 13 and later."
#endif

#include <coroutine>
#include <exception>
#include <optional>
#include <stop_token>
#include <utility>

#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"

namespace quorvo::platform {

class CancellationError : public TypedError<CancellationError> {
 public:
  CancellationError() : TypedError("CancellationError", 1) {}
};

namespace detail {

/// What a coroutine inherits from its caller. The caller outlives it, so it only points there.
struct TaskContext {
  const Queue* queue = nullptr;
  const std::stop_token* cancellation = nullptr;
};

class PromiseBase {
  struct ReturnToCaller : std::suspend_always {
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) noexcept {
      return ended.promise().handBack();
    }
  };

 public:
  std::suspend_always initial_suspend() noexcept { return {}; }
  ReturnToCaller final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception_ = std::current_exception(); }

  void calledBy(std::coroutine_handle<> caller, TaskContext callerContext) {
    caller_ = caller;
    callerQueue_ = callerContext.queue;
    context = callerContext;
  }

  void moveTo(Queue queue) {
    ownQueue_ = std::move(queue);
    context.queue = &ownQueue_;
  }

  TaskContext context;

 protected:
  void rethrowFailure() {
    if (exception_) std::rethrow_exception(std::exchange(exception_, nullptr));
  }

 private:
  std::coroutine_handle<> handBack() noexcept;

  std::coroutine_handle<> caller_;
  const Queue* callerQueue_ = nullptr;
  Queue ownQueue_;
  std::exception_ptr exception_;
};

template <class T>
class ResultPromise : public PromiseBase {
 public:
  void return_value(T value) { value_.emplace(std::move(value)); }
  T take() {
    rethrowFailure();
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class ResultPromise<void> : public PromiseBase {
 public:
  void return_void() {}
  void take() { rethrowFailure(); }
};

/// Takes the queue by value: the coroutine may end, and release it, before the submission returns.
void resumeOnQueue(Queue queue, std::coroutine_handle<> coroutine);

struct ResumeOn : std::suspend_always {
  Queue queue;

  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> coroutine) {
    if (*coroutine.promise().context.queue == queue) return false;
    coroutine.promise().moveTo(queue);
    resumeOnQueue(queue, coroutine);
    return true;
  }
};

struct ReadContext : std::suspend_always {
  TaskContext context;

  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> coroutine) noexcept {
    context = coroutine.promise().context;
    return false;
  }
};

}  // namespace detail

/// An asynchronous call. It starts when it is awaited, on its caller's queue and under its caller's
/// cancellation, and the caller goes on on its own queue however the call has moved meanwhile.
///
/// Take parameters by value, since the caller's may be gone before the call runs. To run a task
/// without awaiting it, see `spawn`.
template <class T = void>
class [[nodiscard]] Task {
 public:
  using Value = T;

  struct promise_type : detail::ResultPromise<T> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Task(Task&& other) noexcept : coroutine_(std::exchange(other.coroutine_, nullptr)) {}
  ~Task() {
    if (coroutine_) coroutine_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) noexcept {
    coroutine_.promise().calledBy(caller, caller.promise().context);
    return coroutine_;
  }
  T await_resume() { return coroutine_.promise().take(); }

 private:
  explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine_(coroutine) {}

  std::coroutine_handle<promise_type> coroutine_;
};

/// `co_await resumeOn(queue)` moves the rest of this coroutine to a queue. An actor is state on a serial
/// queue whose coroutines begin with it: other calls get in only at their `co_await`s.
inline detail::ResumeOn resumeOn(Queue queue) { return {.queue = std::move(queue)}; }

/// `co_await cancellationToken()` gives the token that tells whether this task was cancelled.
inline auto cancellationToken() {
  struct Awaiter : detail::ReadContext {
    const std::stop_token& await_resume() const { return *context.cancellation; }
  };
  return Awaiter();
}

/// `co_await checkCancellation()` throws `CancellationError` if this task was cancelled.
inline auto checkCancellation() {
  struct Awaiter : detail::ReadContext {
    void await_resume() const {
      if (context.cancellation->stop_requested()) throw CancellationError();
    }
  };
  return Awaiter();
}

}  // namespace quorvo::platform

namespace quorvo {
using platform::Task;
}
