#pragma once

#include <map>
#include <mutex>

#include "platform/dispatch/Clock.h"

namespace quorvo::test {

/// A clock that moves only when told to. Make it with `std::make_shared`.
class ManualClock final : public platform::Clock {
 public:
  explicit ManualClock(Date start = platform::dateSince1970(1'800'000'000)) : now_(start) {}

  Date now() const override;
  using Clock::after;
  platform::Subscription after(Seconds delay, platform::Work action) override;

  /// Runs what falls due, in order, on the calling thread.
  void advance(Seconds span);

  /// How long until the next action, if one is waiting.
  std::optional<Seconds> nextDelay() const;

 private:
  using Key = std::pair<Date, int>;

  mutable std::mutex mutex_;
  Date now_;
  std::map<Key, platform::Work> due_;
  int serial_ = 0;
};

}  // namespace quorvo::test
