#include "sdk/metrics/TimerBasedMetricsService.h"

#include <algorithm>

#include "platform/application/Application.h"
#include "platform/application/ExitHold.h"
#include "platform/application/NotificationCenter.h"

namespace quorvo {

void TimerBasedMetricsService::send(std::vector<QuorvoMetricsEvent> events) {
  std::lock_guard lock(bufferMutex_);
  std::ranges::move(events, std::back_inserter(buffer_));
}

Task<> TimerBasedMetricsService::start(Seconds interval) {
  co_await platform::resumeOn(queue_);
  auto onDue = [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->flush();
  };
  cancellables_.push_back(clock_->every(interval, platform::DispatchQueue::main(), onDue));
  cancellables_.push_back(platform::NotificationCenter::default_().addObserver(
      platform::Application::willTerminateNotification, onDue));
}

void TimerBasedMetricsService::flush() {
  std::lock_guard lock(bufferMutex_);
  if (buffer_.empty()) return;
  queue_->async([wrapped = wrapped_, batch = std::exchange(buffer_, {}),
                 hold = platform::ExitHold()] mutable { wrapped->send(std::move(batch)); });
}

}  // namespace quorvo
