#pragma once

#include "platform/base/Date.h"

namespace quorvo::platform {

/// Asks the process's exit to wait a moment, for as long as it or a copy exists. It travels with a queued
/// log line, a one-way message or a metric, and never with the wait for a reply. It costs one atomic step.
class ExitHold {
 public:
  ExitHold() noexcept;
  ExitHold(const ExitHold&) noexcept : ExitHold() {}
  ExitHold(ExitHold&& other) noexcept : held_(other.held_) { other.held_ = false; }
  ExitHold& operator=(const ExitHold&) = delete;
  ~ExitHold();

  /// Blocks until there is no hold, or for `limit`. True if there is none.
  static bool awaitAll(Seconds limit);

 private:
  bool held_ = true;
};

}  // namespace quorvo::platform
