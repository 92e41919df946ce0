#include "platform/dispatch/MainThread.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/base/Immortal.h"
#include "platform/dispatch/Rendezvous.h"

namespace quorvo::platform {
namespace {

class MainQueue final : public DispatchQueue {
 public:
  static MainQueue& shared() { return static_cast<MainQueue&>(*main()); }

  MainQueue() : DispatchQueue("main", nullptr) {}

  bool isSerial() const override { return true; }

  Subscription offer(Work wake) {
    std::lock_guard lock(mutex_);
    auto entry = offers_.insert(offers_.end(), {std::this_thread::get_id(), std::move(wake)});
    wakeIfNeeded();
    return Subscription([this, entry] {
      std::lock_guard lock(mutex_);
      offers_.erase(entry);
      wakeIfNeeded();
    });
  }

  bool isOwnThread() {
    std::lock_guard lock(mutex_);
    return !offers_.empty() && offers_.front().thread == std::this_thread::get_id();
  }

  void drain() {
    if (isCurrent() || !isOwnThread()) return;
    Presence presence(*this);
    std::unique_lock lock(mutex_);
    // Only what was waiting at the start: a steady flow of items must not keep the host's loop from turning.
    for (std::size_t count = items_.size(); count > 0; --count) {
      Work work = std::move(items_.front());
      items_.pop_front();
      lock.unlock();
      runGuarded(std::move(work));
      lock.lock();
    }
    wakeIfNeeded();
  }

 private:
  struct Offer {
    std::thread::id thread;
    Work wake;
  };

  void submit(Work work, Access) override {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
    if (items_.size() == 1) wakeIfNeeded();
  }

  // Another thread takes its turn by parking the main thread.
  void enter(Access) override {
    if (isOwnThread()) return;
    Rendezvous parked;
    async([this, &parked] {
      Rendezvous left;
      visitorLeft_ = &left;
      parked.signal();
      left.wait();
    });
    parked.wait();
  }

  void leave(Access) override {
    if (Rendezvous* left = std::exchange(visitorLeft_, nullptr)) left->signal();
  }

  void wakeIfNeeded() {
    if (!items_.empty() && !offers_.empty()) offers_.front().wake();
  }

  std::mutex mutex_;
  std::deque<Work> items_;
  std::list<Offer> offers_;
  Rendezvous* visitorLeft_ = nullptr;
};

}  // namespace

const Queue& DispatchQueue::main() {
  static auto& queue = immortal<Queue>(std::make_shared<MainQueue>());
  return queue;
}

Subscription offerMainThread(std::move_only_function<void()> wake) {
  return MainQueue::shared().offer(std::move(wake));
}

bool isMainThread() { return MainQueue::shared().isOwnThread(); }

void drainMainQueue() { MainQueue::shared().drain(); }

void serveMainQueueUntil(const std::function<bool()>& isDone) {
  std::mutex mutex;
  std::condition_variable condition;
  bool woken = false;
  Subscription offer = offerMainThread([&] {
    std::lock_guard lock(mutex);
    woken = true;
    condition.notify_one();
  });
  while (!isDone()) {
    std::unique_lock lock(mutex);
    condition.wait(lock, [&] { return std::exchange(woken, false); });
    lock.unlock();
    drainMainQueue();
  }
}

}  // namespace quorvo::platform
