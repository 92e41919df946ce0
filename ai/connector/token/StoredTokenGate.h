#pragma once

#include <mutex>
#include <vector>

#include "platform/dispatch/Continuation.h"

namespace quorvo {

/// Holds the stored token back while it may be the previous customer's: from the start of the process's
/// first check of who the customer is to the end of that check, whether the customer was the same, the
/// token was discarded, or the agent could not say. Before the check begins nothing is held, since a process
/// that never starts never checks. Callable from any thread.
class StoredTokenGate {
 public:
  /// The check has begun. Nothing once the gate has opened.
  void hold();
  /// The check has ended, and the gate stays open from now on.
  void open();
  bool isHeld();
  /// Returns at once unless the gate is held, and otherwise when it opens or the caller is cancelled.
  Task<> passage();

 private:
  enum class State { idle, held, open };

  std::mutex mutex_;
  State state_ = State::idle;
  std::vector<platform::Continuation<>> waiting_;
};

}  // namespace quorvo
