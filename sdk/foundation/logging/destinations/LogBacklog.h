#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/application/ExitHold.h"
#include "sdk/foundation/logging/destinations/DestinationProtocols.h"

namespace quorvo {

/// The lines that are accepted and not yet written. A burst of them shares one work item, which spares
/// callers and the writing thread an allocation and a contended lock for each line. They hold the exit.
class LogBacklog {
 public:
  using Destination = QuorvoLoggerDestinationProtocol;

  /// True if the backlog was empty, so that the caller must see to a `flush`. Callable from any thread.
  /// The destinations must outlive that flush.
  bool add(LogDetails details, std::span<Destination* const> destinations);

  /// Writes what has been added, in order. For the logger's queue.
  void flush();

 private:
  struct Batch {
    /// Taken with the first line: another thread may add one and exit before the flush is even submitted.
    std::unique_ptr<platform::ExitHold> hold;
    std::deque<LogDetails> lines;
    std::vector<std::pair<Destination*, const LogDetails*>> deliveries;
  };

  std::mutex mutex_;
  Batch waiting_;
};

}  // namespace quorvo
