#pragma once

#include "metrics-core/MetricsBackend.h"
#include "metrics-core/retry/RetryMetricsBackendConfig.h"
#include "platform/application/ExitHold.h"
#include "platform/dispatch/Clock.h"

namespace quorvo {

/// Moves a backend's work to a concurrent queue, and repeats a batch that it rejects. A batch's first attempt
/// gets the grace at exit. Callable from any thread; make it with `std::make_shared`.
template <MetricsMessage Message>
class RetryMetricsBackend final : public MetricsBackend<Message>,
                                  public std::enable_shared_from_this<RetryMetricsBackend<Message>> {
 public:
  RetryMetricsBackend(std::shared_ptr<MetricsBackend<Message>> backend,
                      RetryMetricsBackendConfig configuration,
                      std::shared_ptr<platform::Clock> clock = platform::Clock::system())
      : configuration_(configuration), wrappedBackend_(std::move(backend)), clock_(std::move(clock)) {}

  using MetricsBackend<Message>::process;
  void process(const std::vector<Message>& messages) override {
    if (messages.empty()) return;
    queue_->async([self = this->shared_from_this(), batch = messages, hold = platform::ExitHold()] mutable {
      self->attempt(1, std::move(batch));
    });
  }

 private:
  void attempt(std::int64_t number, std::vector<Message> batch) {
    if (succeeds([&] { wrappedBackend_.process(batch); }) || number >= configuration_.maxRetryAttempts)
      return;
    auto repeat = [self = this->shared_from_this(), number, batch = std::move(batch)] mutable {
      self->attempt(number + 1, std::move(batch));
    };
    clock_->after(configuration_.delayBefore(number + 1), queue_, std::move(repeat)).detach();
  }

  const RetryMetricsBackendConfig configuration_;
  const platform::Queue queue_ = platform::DispatchQueue::concurrent("com.metricsCore.retry");
  AnyMetricsBackend<Message> wrappedBackend_;
  const std::shared_ptr<platform::Clock> clock_;
};

}  // namespace quorvo
