#pragma once

#include <memory>

#include "platform/dispatch/Clock.h"
#include "sdk/metrics/QuorvoMetricsService.h"

namespace quorvo {

/// Collects events, and hands them on in one list at each interval and when the application terminates.
/// An actor: callable from any thread. Make it with `std::make_shared`.
class TimerBasedMetricsService final : public QuorvoMetricsService,
                                       public std::enable_shared_from_this<TimerBasedMetricsService> {
 public:
  explicit TimerBasedMetricsService(std::shared_ptr<QuorvoMetricsService> wrapped,
                                    std::shared_ptr<platform::Clock> clock = platform::Clock::system())
      : wrapped_(std::move(wrapped)), clock_(std::move(clock)) {}

  void send(std::vector<QuorvoMetricsEvent> events) override;

  /// Starts the timer, on the main thread, and the watch for termination. Both end with the service.
  Task<> start(Seconds interval);

 private:
  /// The flush gets the grace at exit.
  void queueFlush();

  const std::shared_ptr<QuorvoMetricsService> wrapped_;
  const std::shared_ptr<platform::Clock> clock_;
  const platform::Queue queue_ = platform::DispatchQueue::serial("TimerBasedMetricsService");
  std::vector<QuorvoMetricsEvent> buffer_;
  std::vector<platform::Subscription> cancellables_;
};

}  // namespace quorvo
