#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "platform/dispatch/Clock.h"
#include "sdk/foundation/logging/LoggerProtocols.h"
#include "sdk/metrics/QuorvoMetricsService.h"

namespace quorvo {

/// Collects events, and hands them on in one list at each interval and when the application terminates.
/// An event waits as the texts that will be sent; past the limits of `sdk/metrics/Limits.h` the oldest are
/// dropped, and the next flush warns of how many.
/// Callable from any thread; the wrapped service is called on a serial queue.
/// Make it with `std::make_shared`.
class TimerBasedMetricsService final : public QuorvoMetricsService,
                                       public std::enable_shared_from_this<TimerBasedMetricsService> {
 public:
  TimerBasedMetricsService(std::shared_ptr<QuorvoMetricsService> wrapped,
                           std::shared_ptr<CategorizedLoggerProtocol> logger,
                           std::shared_ptr<platform::Clock> clock = platform::Clock::system())
      : wrapped_(std::move(wrapped)), logger_(std::move(logger)), clock_(std::move(clock)) {}

  void send(std::vector<QuorvoMetricsEvent> events) override;

  /// Starts the timer, on the main thread, and the watch for termination. Both end with the service.
  Task<> start(Seconds interval);

 private:
  /// Queues what is buffered for the wrapped service, with the grace at exit.
  void flush();

  const std::shared_ptr<QuorvoMetricsService> wrapped_;
  const std::shared_ptr<CategorizedLoggerProtocol> logger_;
  const std::shared_ptr<platform::Clock> clock_;
  const platform::Queue queue_ = platform::DispatchQueue::serial("TimerBasedMetricsService");
  std::vector<platform::Subscription> cancellables_;
  /// A lock, since waking the queue for each event would cost its sender more than all the rest.
  std::mutex bufferMutex_;
  std::deque<QuorvoMetricsEvent> buffer_;
  /// What the buffered events weigh.
  std::size_t bufferedBytes_ = 0;
  /// Since the last flush.
  std::size_t droppedCount_ = 0;
};

}  // namespace quorvo
