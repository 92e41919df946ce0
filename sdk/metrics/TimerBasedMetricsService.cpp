#include "sdk/metrics/TimerBasedMetricsService.h"

#include <algorithm>

#include "platform/application/Application.h"
#include "platform/application/ExitHold.h"
#include "platform/application/NotificationCenter.h"

namespace quorvo {

void TimerBasedMetricsService::send(std::vector<QuorvoMetricsEvent> events) {
  queue_->async([self = shared_from_this(), events = std::move(events)] mutable {
    std::ranges::move(events, std::back_inserter(self->buffer_));
  });
}

Task<> TimerBasedMetricsService::start(Seconds interval) {
  co_await platform::resumeOn(queue_);
  auto flush = [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->queueFlush();
  };
  cancellables_.push_back(clock_->every(interval, platform::DispatchQueue::main(), flush));
  cancellables_.push_back(platform::NotificationCenter::default_().addObserver(
      platform::Application::willTerminateNotification, flush));
}

void TimerBasedMetricsService::queueFlush() {
  queue_->async([weak = weak_from_this(), hold = platform::ExitHold()] {
    auto self = weak.lock();
    if (self && !self->buffer_.empty()) self->wrapped_->send(std::exchange(self->buffer_, {}));
  });
}

}  // namespace quorvo
