#pragma once

#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/logging/destinations/DestinationProtocols.h"

namespace quorvo {

/// Hands lines to the host's log handle, on the main thread, and never waits for it. A line goes to the
/// handle that is installed when the main thread gets to it. Make it with `std::make_shared`.
class DelegateDestination final : public QuorvoLoggerDestinationProtocol,
                                  public std::enable_shared_from_this<DelegateDestination> {
 public:
  /// How many lines may wait for the main thread while there is no handle. Further ones are dropped, for a
  /// native program need never serve the main queue.
  static constexpr std::size_t unclaimedLinesLimit = 1000;

  DelegateDestination(QuorvoLogLevel outputLevel, SharedLogFormatter formatter);

  bool hasLogHandle() const;
  /// Releases the previous handle outside the cell, so that its end may log.
  void setLogHandle(LogHandle handle);

  QuorvoLogLevel outputLevel() const override;
  void setOutputLevel(QuorvoLogLevel level) override;
  bool shouldLog(QuorvoLogLevel level, const LogUserInfo& userInfo) const override;
  void write(const LogDetails& details) override;

 private:
  struct MutableState {
    QuorvoLogLevel outputLevel;
    /// Shared, so that a handle may replace itself while it runs.
    std::shared_ptr<const LogHandle> logHandle;
    std::size_t waitingLines = 0;
  };

  Atomic<MutableState> mutableState_;
  const SharedLogFormatter formatter_;
};

}  // namespace quorvo
