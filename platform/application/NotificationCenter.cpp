#include "platform/application/NotificationCenter.h"

#include "platform/base/Immortal.h"
#include "platform/dispatch/Thread.h"

namespace quorvo::platform {

NotificationCenter& NotificationCenter::default_() {
  static auto& center = immortal<NotificationCenter>();
  return center;
}

Subscription NotificationCenter::addObserver(std::string_view name, std::function<void()> observer) {
  auto observation = std::make_shared<Observation>(std::string(name), std::move(observer));
  std::lock_guard lock(mutex_);
  observations_.push_back(observation);
  return Subscription([this, observation] {
    std::lock_guard lock(mutex_);
    std::erase(observations_, observation);
  });
}

void NotificationCenter::post(std::string_view name) {
  // Weakly, so that an observer removed by an earlier one is not called.
  std::vector<std::weak_ptr<Observation>> due;
  {
    std::lock_guard lock(mutex_);
    for (const auto& observation : observations_)
      if (observation->name == name) due.push_back(observation);
  }
  for (const auto& weak : due)
    if (auto observation = weak.lock()) runGuarded(std::cref(observation->observer));
}

}  // namespace quorvo::platform
