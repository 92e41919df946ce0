#pragma once

#include <memory>

#include "platform/dispatch/Outcome.h"

namespace quorvo::platform {

/// Resumes the task waiting in `withContinuation`. Copyable and callable from any thread; the first answer
/// counts. If the last copy goes away unanswered, the task gets `CancellationError` instead of hanging.
template <class T = void>
class Continuation {
 public:
  explicit Continuation(std::shared_ptr<detail::OutcomeSlot<T>> slot)
      : obligation_(std::make_shared<Obligation>(std::move(slot))) {}

  template <class... Value>
  void resume(Value&&... value) const {
    complete(Outcome<T>(std::in_place, std::forward<Value>(value)...));
  }
  void fail(AnyError error) const { complete(std::unexpected(std::move(error))); }
  void complete(Outcome<T> outcome) const {
    // The task may release this very continuation as soon as it is resumed.
    auto slot = obligation_->slot;
    slot->set(std::move(outcome));
  }

 private:
  struct Obligation {
    std::shared_ptr<detail::OutcomeSlot<T>> slot;

    ~Obligation() {
      if (!slot->isSet()) slot->set(std::unexpected<AnyError>(CancellationError()));
    }
  };

  std::shared_ptr<Obligation> obligation_;
};

/// Turns a callback into a task: calls `start` with a continuation and waits for its answer.
///
/// `start` may return an action. It runs, on the cancelling thread, if the task is or gets cancelled
/// while it waits, and should make the answer come soon.
template <class T = void, class Start>
Task<T> withContinuation(Start start) {
  auto slot = std::make_shared<detail::OutcomeSlot<T>>();
  std::optional<std::stop_callback<Work>> onCancel;
  if constexpr (std::is_void_v<std::invoke_result_t<Start&, Continuation<T>>>) {
    start(Continuation<T>(slot));
  } else {
    const std::stop_token& cancellation = co_await cancellationToken();
    onCancel.emplace(cancellation, start(Continuation<T>(slot)));
  }
  co_return valueOrThrow<T>(std::move(co_await slot->wait()));
}

}  // namespace quorvo::platform
