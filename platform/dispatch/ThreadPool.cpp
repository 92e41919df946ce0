#include "platform/dispatch/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/base/Immortal.h"
#include "platform/dispatch/Clock.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;

/// Work tends to come in chains, and waking a thread costs more than a short look-out.
constexpr auto lookoutTime = 50us;
/// Waiting items and none taken for this long means that every thread is blocked.
constexpr auto stallTime = 20ms;

class ThreadPool {
 public:
  void submit(Work work) {
    std::unique_lock lock(mutex_);
    items_.push_back(std::move(work));
    hasItems_.store(true, std::memory_order_relaxed);
    if (items_.size() <= coming_) return;
    if (sleeping_ > 0) {
      --sleeping_;
      ++coming_;
      ++wakeUps_;
      lock.unlock();
      wakeUp_.notify_one();
    } else if (threads_ >= width_ || grow().has_value()) {
      watchForStall();
    }
  }

  /// Once the pool has a thread it keeps one: only those past its width end.
  std::optional<Error> startFirstThread() {
    std::lock_guard lock(mutex_);
    return threads_ > 0 ? std::nullopt : grow();
  }

  /// Whether the system has refused the last thread that the pool asked for.
  bool isShortOfThreads() const { return isShortOfThreads_.load(std::memory_order_acquire); }

 private:
  std::optional<Error> grow() {
    auto refusal = startThread("quorvo-worker", [this] { serve(); });
    isShortOfThreads_.store(refusal.has_value(), std::memory_order_release);
    if (refusal) return refusal;
    ++threads_;
    ++coming_;
    return std::nullopt;
  }

  void watchForStall() {
    if (std::exchange(watching_, true)) return;
    Clock::system()
        ->after(stallTime,
                [this, takenBefore = taken_] {
                  std::lock_guard lock(mutex_);
                  watching_ = false;
                  if (taken_ == takenBefore)
                    for (std::size_t added = 0; added < width_ && items_.size() > coming_; ++added) grow();
                  if (!items_.empty()) watchForStall();
                })
        .detach();
  }

  void serve() {
    std::unique_lock lock(mutex_);
    do {
      --coming_;
      runItems(lock);
    } while (awaitItems(lock));
    --threads_;
  }

  void runItems(std::unique_lock<std::mutex>& lock) {
    while (!items_.empty() || lookOut(lock)) {
      Work work = std::move(items_.front());
      items_.pop_front();
      hasItems_.store(!items_.empty(), std::memory_order_relaxed);
      ++taken_;
      lock.unlock();
      runGuarded(std::move(work));
      lock.lock();
    }
  }

  /// One thread at a time stays awake for a moment. True if an item came.
  bool lookOut(std::unique_lock<std::mutex>& lock) {
    if (std::exchange(lookingOut_, true)) return false;
    ++coming_;
    lock.unlock();
    auto end = std::chrono::steady_clock::now() + lookoutTime;
    while (!(hasItems_.load(std::memory_order_relaxed) && lock.try_lock())) {
      if (std::chrono::steady_clock::now() < end) continue;
      lock.lock();
      break;
    }
    --coming_;
    lookingOut_ = false;
    return !items_.empty();
  }

  /// False if the thread is one too many and should end.
  bool awaitItems(std::unique_lock<std::mutex>& lock) {
    if (threads_ > width_) return false;
    ++sleeping_;
    wakeUp_.wait(lock, [this] { return wakeUps_ > 0; });
    --wakeUps_;
    return true;
  }

  const std::size_t width_ = std::clamp(std::thread::hardware_concurrency(), 2U, 8U);
  std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::deque<Work> items_;
  std::atomic<bool> hasItems_ = false;
  std::atomic<bool> isShortOfThreads_ = false;
  std::size_t threads_ = 0;
  std::size_t sleeping_ = 0;
  std::size_t coming_ = 0;  ///< Threads about to look at the items: starting, woken or on the look-out.
  std::size_t wakeUps_ = 0;
  std::size_t taken_ = 0;
  bool lookingOut_ = false;
  bool watching_ = false;
};

ThreadPool& sharedPool() {
  static auto& pool = immortal<ThreadPool>();
  return pool;
}

}  // namespace

void runOnPool(Work work) { sharedPool().submit(std::move(work)); }

bool poolIsShortOfThreads() { return sharedPool().isShortOfThreads(); }

std::optional<Error> startLastingThreads() {
  static constinit std::atomic<bool> running = false;
  if (running.load(std::memory_order_acquire)) return std::nullopt;
  if (auto refusal = sharedPool().startFirstThread()) return refusal;
  if (auto refusal = Clock::startSystemThread()) return refusal;
  running.store(true, std::memory_order_release);
  return std::nullopt;
}

}  // namespace quorvo::platform
