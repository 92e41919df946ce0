/*
 * Keeps waiting actions in a map sorted by due time and hands them out as `advance` moves the
 * time.
 */
#include "tests/support/common/ManualClock.h"

namespace quorvo::test {

Date ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

platform::Subscription ManualClock::after(Seconds delay, platform::Work action) {
  std::lock_guard lock(mutex_);
  // A negative delay counts as zero. The serial keeps actions of the same instant apart, in the
  // order they were added.
  Key key(now_ + std::max(Seconds::zero(), delay), ++serial_);
  due_.emplace(key, std::move(action));
  return platform::Subscription([this, weak = weak_from_this(), key] {
    auto self = weak.lock();
    if (!self) return;
    std::unique_lock lock(mutex_);
    // The action is taken out under the lock but destroyed after it, since its captures may call
    // the clock.
    auto released = due_.extract(key);
    lock.unlock();
  });
}

void ManualClock::advance(Seconds span) {
  std::unique_lock lock(mutex_);
  Date end = now_ + span;
  // With `advance(10)`, an action due at 3 that asks for another after 4 has that one run at 7, in
  // the same call.
  while (!due_.empty() && due_.begin()->first.first <= end) {
    auto next = due_.extract(due_.begin());
    now_ = next.key().first;
    lock.unlock();
    platform::runGuarded(std::move(next.mapped()));
    lock.lock();
  }
  now_ = end;
}

std::optional<Seconds> ManualClock::nextDelay() const {
  std::lock_guard lock(mutex_);
  return due_.empty() ? std::nullopt : std::optional(due_.begin()->first.first - now_);
}

}  // namespace quorvo::test
