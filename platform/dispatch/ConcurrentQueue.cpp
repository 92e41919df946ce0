#include <deque>
#include <mutex>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/Rendezvous.h"

namespace quorvo::platform {
namespace {

/// A fair readers-writer lock whose waiters are threads or work items; barriers are the writers.
class ConcurrentQueue final : public DispatchQueue {
 public:
  ConcurrentQueue(std::string label, Queue target) : DispatchQueue(std::move(label), std::move(target)) {}

  bool isSerial() const override { return false; }

 private:
  /// A work item, or a thread inside `sync`.
  struct Entry {
    Access access;
    Work work;
    Rendezvous* waiter = nullptr;
  };

  void submit(Work work, Access access) override { join({.access = access, .work = std::move(work)}); }

  void enter(Access access) override {
    Rendezvous turn;
    join({.access = access, .waiter = &turn});
    turn.wait();
  }

  void leave(Access) override {
    std::lock_guard lock(mutex_);
    --running_;
    admit();
  }

  void join(Entry entry) {
    std::lock_guard lock(mutex_);
    line_.push_back(std::move(entry));
    admit();
  }

  void admit() {
    while (!line_.empty()) {
      Entry& next = line_.front();
      if (running_ > 0 && (next.access == Access::exclusive || runningAccess_ == Access::exclusive)) return;
      ++running_;
      runningAccess_ = next.access;
      if (next.waiter)
        next.waiter->signal();
      else
        start(std::move(next.work), next.access);
      line_.pop_front();
    }
  }

  void start(Work work, Access access) {
    runAbove([this, self = shared_from_this(), work = std::move(work), access] mutable {
      Presence presence(*this);
      runGuarded(std::move(work));
      leave(access);
    });
  }

  std::mutex mutex_;
  std::deque<Entry> line_;
  std::size_t running_ = 0;
  Access runningAccess_ = Access::shared;
};

}  // namespace

Queue DispatchQueue::concurrent(std::string label, Queue target) {
  return std::make_shared<ConcurrentQueue>(std::move(label), std::move(target));
}

}  // namespace quorvo::platform
