#pragma once

#include "metrics-core/MetricsBackend.h"
#include "metrics-core/buffering/BufferingMetricsBackendConfig.h"
#include "metrics-core/buffering/BufferingMetricsStore.h"
#include "platform/dispatch/Clock.h"

namespace quorvo {

/// Collects messages in a store while it is running, and hands them to a backend in batches. A rejected batch
/// goes back to the store.
///
/// Callable from any thread; the work is queued, and dropped if the backend is released first. A running
/// timer keeps the backend alive until `stop`.
template <MetricsMessage Message>
class BufferingMetricsBackend final : public MetricsBackend<Message>,
                                      public std::enable_shared_from_this<BufferingMetricsBackend<Message>> {
 public:
  static std::shared_ptr<BufferingMetricsBackend> make(
      std::shared_ptr<MetricsBackend<Message>> backend, std::shared_ptr<BufferingMetricsStore<Message>> store,
      BufferingMetricsBackendConfig configuration,
      std::shared_ptr<platform::Clock> clock = platform::Clock::system()) {
    std::shared_ptr<BufferingMetricsBackend> made(
        new BufferingMetricsBackend(std::move(backend), std::move(store), configuration, std::move(clock)));
    if (configuration.autoStart) made->start();
    return made;
  }

  void start() {
    if (queue_->sync([this] { return isRunning_; })) return;
    exclusively([this] {
      if (!std::exchange(isRunning_, true)) scheduleFlushTimer();
    });
  }

  /// Flushes once more.
  void stop() {
    exclusively([this] {
      if (!std::exchange(isRunning_, false)) return;
      flushTimer_.cancel();
      flushStore();
    });
  }

  void flush() {
    exclusively([this] { flushStore(); });
  }

  using MetricsBackend<Message>::process;
  void process(const std::vector<Message>& messages) override {
    if (messages.empty()) return;
    exclusively([this, messages] {
      if (!isRunning_) return;
      succeeds([&] { store_.store(messages); });
      if (isFull()) flushStore();
    });
  }

 private:
  BufferingMetricsBackend(std::shared_ptr<MetricsBackend<Message>> backend,
                          std::shared_ptr<BufferingMetricsStore<Message>> store,
                          BufferingMetricsBackendConfig configuration, std::shared_ptr<platform::Clock> clock)
      : configuration_(configuration),
        store_(std::move(store)),
        wrappedBackend_(std::move(backend)),
        clock_(std::move(clock)) {}

  /// Queues a step that runs alone, if the backend still exists by then.
  void exclusively(platform::Work step) {
    queue_->asyncBarrier([weak = this->weak_from_this(), step = std::move(step)] mutable {
      if (auto self = weak.lock()) step();
    });
  }

  void scheduleFlushTimer() {
    auto interval = configuration_.flushSettings.interval();
    if (!interval) return;
    flushTimer_ = clock_->every(*interval, timerQueue_, [this, self = this->shared_from_this()] {
      exclusively([this] {
        if (isRunning_) flushStore();
      });
    });
  }

  /// A store that cannot count is taken for full.
  bool isFull() {
    auto size = configuration_.flushSettings.size();
    std::int64_t count = 0;
    return size && (!succeeds([&] { count = store_.count(); }) || count >= *size);
  }

  void flushStore() {
    std::vector<Message> batch;
    if (!succeeds([&] { batch = store_.fetchAll(); })) return;
    succeeds([&] { store_.removeAll(); });
    if (batch.empty() || succeeds([&] { wrappedBackend_.process(batch); })) return;
    succeeds([&] { store_.store(batch); });
  }

  const BufferingMetricsBackendConfig configuration_;
  const platform::Queue queue_ = platform::DispatchQueue::concurrent("com.dunmir.metricsCore.buffering");
  const platform::Queue timerQueue_ =
      platform::DispatchQueue::serial("com.dunmir.metricsCore.buffering.timer");
  AnyMetricsStore<Message> store_;
  platform::Subscription flushTimer_;
  bool isRunning_ = false;
  AnyMetricsBackend<Message> wrappedBackend_;
  const std::shared_ptr<platform::Clock> clock_;
};

}  // namespace quorvo
