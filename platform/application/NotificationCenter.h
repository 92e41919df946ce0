#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Subscription.h"

namespace quorvo::platform {

/// Tells observers of named events. Callable from any thread, also from inside an observer.
class NotificationCenter {
 public:
  /// The one that the application's notifications go through.
  static NotificationCenter& default_();

  /// The observer runs on the posting thread. The centre must outlive the subscription.
  Subscription addObserver(std::string_view name, std::function<void()> observer);

  /// Calls the observers in the order in which they were added, and returns when they have.
  void post(std::string_view name);

 private:
  struct Observation {
    std::string name;
    std::function<void()> observer;
  };

  std::mutex mutex_;
  std::vector<std::shared_ptr<Observation>> observations_;
};

}  // namespace quorvo::platform
