#include "platform/dispatch/Clock.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/base/Immortal.h"
#include "platform/dispatch/Continuation.h"

namespace quorvo::platform {
namespace {

class SystemClock final : public Clock {
 public:
  Date now() const override { return currentDate(); }

  Subscription after(Seconds delay, Work action) override {
    constexpr Seconds longest = std::chrono::years(100);
    delay = delay > Seconds::zero() ? std::min(delay, longest) : Seconds::zero();
    std::lock_guard lock(mutex_);
    Key key(Steady::now() + std::chrono::ceil<Steady::duration>(delay), ++serial_);
    auto entry = due_.emplace(key, std::move(action)).first;
    if (!running_) startIfNeeded();
    if (entry == due_.begin()) changed_.notify_one();
    return Subscription([this, key] { take(key); });
  }

  std::optional<Error> start() {
    std::lock_guard lock(mutex_);
    return startIfNeeded();
  }

 private:
  using Steady = std::chrono::steady_clock;
  using Key = std::pair<Steady::time_point, std::uint64_t>;

  /// The action leaves the lock alive: releasing it may cancel other delays.
  Work take(const Key& key) {
    std::lock_guard lock(mutex_);
    auto node = due_.extract(key);
    return node ? std::move(node.mapped()) : nullptr;
  }

  Key awaitNext() {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return !due_.empty(); });
      Key next = due_.begin()->first;
      if (next.first <= Steady::now()) return next;
      changed_.wait_until(lock, next.first);
    }
  }

  std::optional<Error> startIfNeeded() {
    if (running_) return std::nullopt;
    auto refusal = startThread("quorvo-timer", [this] { serve(); });
    running_ = !refusal;
    return refusal;
  }

  [[noreturn]] void serve() {
    while (true)
      if (Work action = take(awaitNext())) runGuarded(std::move(action));
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<Key, Work> due_;
  std::uint64_t serial_ = 0;
  bool running_ = false;
};

/// Owned by its subscription alone; the delay and the queued item hold it weakly.
struct RepeatingTimer : std::enable_shared_from_this<RepeatingTimer> {
  std::shared_ptr<Clock> clock;
  Seconds interval;
  Queue queue;
  std::function<void()> work;
  std::mutex mutex;
  Subscription next;
  std::atomic<bool> cancelled = false;

  void arm() {
    std::lock_guard lock(mutex);
    next = clock->after(interval, [weak = weak_from_this()] {
      if (auto timer = weak.lock()) timer->fire();
    });
  }

  void fire() {
    arm();
    queue->async([this, weak = weak_from_this()] {
      if (auto timer = weak.lock(); timer && !cancelled) work();
    });
  }
};

}  // namespace

const std::shared_ptr<Clock>& Clock::system() {
  static auto& clock = immortal<std::shared_ptr<Clock>>(std::make_shared<SystemClock>());
  return clock;
}

std::optional<Error> Clock::startSystemThread() { return static_cast<SystemClock&>(*system()).start(); }

Subscription Clock::after(Seconds delay, Queue queue, Work work) {
  return after(delay,
               [queue = std::move(queue), work = std::move(work)] mutable { queue->async(std::move(work)); });
}

Subscription Clock::every(Seconds interval, Queue queue, std::function<void()> work) {
  auto timer = std::make_shared<RepeatingTimer>();
  timer->clock = shared_from_this();
  timer->interval = interval;
  timer->queue = std::move(queue);
  timer->work = std::move(work);
  timer->arm();
  return Subscription([timer] { timer->cancelled = true; });
}

Task<> Clock::sleep(Seconds delay) {
  co_await checkCancellation();
  Subscription alarm;
  co_await withContinuation([&](Continuation<> continuation) {
    alarm = after(delay, [continuation] { continuation.resume(); });
    return [continuation] { continuation.fail(CancellationError()); };
  });
}

}  // namespace quorvo::platform
