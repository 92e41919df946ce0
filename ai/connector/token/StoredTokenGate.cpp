#include "ai/connector/token/StoredTokenGate.h"

namespace quorvo {

void StoredTokenGate::hold() {
  std::lock_guard lock(mutex_);
  if (state_ == State::idle) state_ = State::held;
}

bool StoredTokenGate::isHeld() {
  std::lock_guard lock(mutex_);
  return state_ == State::held;
}

void StoredTokenGate::open() {
  std::unique_lock lock(mutex_);
  state_ = State::open;
  std::vector<platform::Continuation<>> waiting = std::move(waiting_);
  lock.unlock();
  for (const auto& waiter : waiting) waiter.resume();
}

Task<> StoredTokenGate::passage() {
  co_await platform::withContinuation([this](platform::Continuation<> waiter) -> platform::Work {
    std::lock_guard lock(mutex_);
    if (state_ == State::held)
      waiting_.push_back(waiter);
    else
      waiter.resume();
    return [waiter] { waiter.fail(platform::CancellationError()); };
  });
}

}  // namespace quorvo
