#pragma once

#include <functional>

#include "ai/model/credits/Balances.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Job.h"

namespace quorvo {

/// Keeps the last balances for five minutes; overlapping requests share one fetch.
/// Callable from any thread. It must outlive its calls.
class CreditsCache {
 public:
  using Balances = QuorvoAIAPI::Credits::Balances;
  using Fetch = std::function<Task<Balances>()>;

  static constexpr Seconds refreshInterval{300};

  explicit CreditsCache(std::shared_ptr<platform::Clock> clock = platform::Clock::system())
      : clock_(std::move(clock)) {}

  /// A forced request skips what is cached, but still joins a fetch in flight.
  /// Cancelling the caller cancels neither the fetch nor the wait for it.
  Task<Balances> balances(bool forceUpdate, Fetch fetch);

  /// Forgets the balances and cancels the fetch in flight, whose result then reaches its callers only.
  Task<> invalidate();

 private:
  struct Entry {
    Balances cachedBalances;
    Date lastUpdate;
  };

  const platform::Queue queue_ = platform::DispatchQueue::serial("CreditsCache");
  const std::shared_ptr<platform::Clock> clock_;
  std::optional<Entry> entry_;
  std::optional<platform::Job<Balances>> updateTask_;
};

}  // namespace quorvo
