#pragma once

#include <utility>

#include "platform/dispatch/DispatchQueue.h"

namespace quorvo {

/// What a component runs its work through. Any queue is one, and copies share it.
class DispatchWorker {
 public:
  DispatchWorker(platform::Queue queue) : queue_(std::move(queue)) {}

  const platform::Queue& queue() const { return queue_; }

  /// Waits for the item and gives its result.
  template <class Body>
  decltype(auto) sync(Body&& execute) const {
    return queue_->sync(std::forward<Body>(execute));
  }

  void async(platform::Work execute) const { queue_->async(std::move(execute)); }

 private:
  platform::Queue queue_;
};

}  // namespace quorvo
