#include "sdk/metrics/TimerBasedMetricsService.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/application/Application.h"
#include "platform/application/ExitHold.h"
#include "platform/application/NotificationCenter.h"
#include "sdk/metrics/Limits.h"

namespace quorvo {

void TimerBasedMetricsService::send(std::vector<QuorvoMetricsEvent> events) {
  std::size_t bytes = 0;
  for (QuorvoMetricsEvent& event : events) {
    event.keepOnlyWhatIsSent();
    bytes += event.weight();
  }
  std::lock_guard lock(bufferMutex_);
  std::ranges::move(events, std::back_inserter(buffer_));
  bufferedBytes_ += bytes;
  while (!buffer_.empty() &&
         (buffer_.size() > mostBufferedMetricsEvents || bufferedBytes_ > mostBufferedMetricsBytes)) {
    bufferedBytes_ -= buffer_.front().weight();
    buffer_.pop_front();
    ++droppedCount_;
  }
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
  std::size_t dropped = 0;
  {
    // Batches are queued under the lock, so that they reach the wrapped service in the order of their
    // flushes.
    std::lock_guard lock(bufferMutex_);
    dropped = std::exchange(droppedCount_, 0);
    if (!buffer_.empty()) {
      std::vector batch(std::make_move_iterator(buffer_.begin()), std::make_move_iterator(buffer_.end()));
      buffer_.clear();
      bufferedBytes_ = 0;
      queue_->async([wrapped = wrapped_, batch = std::move(batch), hold = platform::ExitHold()] mutable {
        wrapped->send(std::move(batch));
      });
    }
  }
  if (dropped > 0)
    logger_->warning(fmt::format(
        "Dropped {} of the oldest metric events: more waited to be sent than are kept.", dropped));
}

}  // namespace quorvo
