#include <atomic>
#include <deque>
#include <mutex>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/Rendezvous.h"
#include "platform/dispatch/ThreadPool.h"

namespace quorvo::platform {
namespace {

/// A lock whose waiters are threads or work items. Whoever owns it passes it on to the first in line.
class SerialQueue final : public DispatchQueue {
 public:
  SerialQueue(std::string label, Queue target) : DispatchQueue(std::move(label), std::move(target)) {}

  bool isSerial() const override { return true; }

 private:
  enum class State { idle, owned, ownedWithLine };

  /// A work item, or a thread inside `sync`.
  struct Entry {
    Work work;
    Rendezvous* waiter = nullptr;
  };

  /// How many items run before the siblings under a serial target get their turn.
  static constexpr int batchSize = 16;

  void submit(Work work, Access) override { join({.work = std::move(work)}); }

  void enter(Access) override {
    State expected = State::idle;
    if (state_.compare_exchange_strong(expected, State::owned, std::memory_order_acquire)) return;
    Rendezvous turn;
    join({.waiter = &turn});
    // The items before this thread may wait for a thread that the system will not give; it runs them itself,
    // as their drain would, and so comes to its turn. Only then: an item may wait for this very thread.
    if (!hasSerialAbove() && poolIsShortOfThreads() && claimDrain()) drain();
    turn.wait();
  }

  void leave(Access) override {
    State expected = State::owned;
    if (!state_.compare_exchange_strong(expected, State::idle, std::memory_order_release)) passOn();
  }

  void join(Entry entry) {
    std::unique_lock lock(mutex_);
    line_.push_back(std::move(entry));
    if (state_.exchange(State::ownedWithLine, std::memory_order_acquire) != State::idle) return;
    lock.unlock();
    passOn();
  }

  void passOn() {
    // Once the queue is given up its owner may release it, while this thread is still inside the mutex.
    auto self = std::static_pointer_cast<SerialQueue>(shared_from_this());
    if (std::unique_lock lock(mutex_); !keepForWork()) return;
    isDrainOwed_.store(true, std::memory_order_release);
    runAbove([self] {
      if (self->claimDrain()) self->drain();
    });
  }

  /// True for the one who is to run the drain that was handed on last: its item, or a thread that waits.
  bool claimDrain() { return isDrainOwed_.exchange(false, std::memory_order_acquire); }

  /// True if a work item is next. Otherwise gives the queue up, to the next thread in line if there is one.
  bool keepForWork() {
    if (line_.empty()) {
      state_.store(State::idle, std::memory_order_release);
      return false;
    }
    Rendezvous* waiter = line_.front().waiter;
    if (!waiter) return true;
    line_.pop_front();
    if (line_.empty()) state_.store(State::owned, std::memory_order_relaxed);
    waiter->signal();
    return false;
  }

  void drain() {
    Presence presence(*this);
    for (int budget = batchSize; budget > 0; budget -= hasSerialAbove()) {
      std::unique_lock lock(mutex_);
      if (!keepForWork()) return;
      Work work = std::move(line_.front().work);
      line_.pop_front();
      lock.unlock();
      runGuarded(std::move(work));
    }
    passOn();
  }

  std::atomic<State> state_ = State::idle;
  std::atomic<bool> isDrainOwed_ = false;
  std::mutex mutex_;
  std::deque<Entry> line_;
};

}  // namespace

Queue DispatchQueue::serial(std::string label, Queue target) {
  return std::make_shared<SerialQueue>(std::move(label), std::move(target));
}

}  // namespace quorvo::platform
