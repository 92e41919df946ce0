#pragma once

#include <functional>
#include <memory>

#include "platform/base/Date.h"
#include "platform/base/Subscription.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/Task.h"

namespace quorvo::platform {

/// The date, delays and timers. Whatever time decides takes a clock, so that its tests need not wait.
/// Callable from any thread. No timer keeps the host alive.
class Clock : public std::enable_shared_from_this<Clock> {
 public:
  /// The real one. Its thread starts with the first delay, or with `startSystemThread`, and sleeps until one
  /// is due. A delay that finds no thread waits for the next that gets one.
  static const std::shared_ptr<Clock>& system();
  /// Starts the real clock's thread unless it runs, which it then does for ever. The system's refusal, if it
  /// has no thread to give.
  static std::optional<Error> startSystemThread();

  virtual ~Clock() = default;

  virtual Date now() const = 0;

  /// Runs `action` on the clock's own thread, so it must be brief. A delay that is not positive is none.
  virtual Subscription after(Seconds delay, Work action) = 0;

  Subscription after(Seconds delay, Queue queue, Work work);

  /// Runs `work` on `queue` after each interval. Cancelled on that queue, it does not run again.
  Subscription every(Seconds interval, Queue queue, std::function<void()> work);

  /// Throws `CancellationError` as soon as the task is cancelled.
  Task<> sleep(Seconds delay);
};

}  // namespace quorvo::platform
