#pragma once

#include <condition_variable>
#include <mutex>

namespace quorvo::platform {

/// One thread waits until another signals, once. The waiter may destroy it as soon as it wakes.
class Rendezvous {
 public:
  void signal() {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    condition_.notify_one();
  }

  void wait() {
    std::unique_lock lock(mutex_);
    condition_.wait(lock, [this] { return signalled_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool signalled_ = false;
};

}  // namespace quorvo::platform
