#pragma once

#include <map>
#include <mutex>
#include <thread>

#include "platform/node/ThreadSafeCallback.h"
#include "sdk/core/QVOManager.h"

namespace quorvo {

/// The log function of each JavaScript thread, so that a worker's leaves the main thread's in place.
/// A line goes to a function before it is released, or to its successor. Callable from any thread.
class LogSlots {
 public:
  /// A peer's failures become lines at the pace it likes, while the JavaScript thread may be busy. Past this
  /// many, lines are not handed to the function, though the files and the journal still get them; a thread
  /// that is free keeps a handful waiting.
  static constexpr platform::Backlog waitingLines{.calls = 64UZ * 1024, .bytes = 64UZ * 1024 * 1024};

  static LogSlots& shared();

  /// Releases the calling thread's function. Lines already queued for it still reach it.
  void clear();
  /// Fills the calling thread's slot, which is empty.
  void fill(platform::ThreadSafeCallback callback);

  void forward(const std::string& line, QuorvoLogLevel level);

 private:
  std::mutex mutex_;
  std::map<std::thread::id, platform::ThreadSafeCallback> logHandleThreadSafeCallback_;
};

}  // namespace quorvo
