#pragma once

#include <string_view>

#include "platform/dispatch/Job.h"

namespace quorvo::platform {

/// The life cycle of the host application, told through the default notification centre.
/// Whatever runs the main thread drives it: the Node-API host, or `run` in a native program.
class Application {
 public:
  static constexpr std::string_view willFinishLaunchingNotification = "willFinishLaunching";
  static constexpr std::string_view didBecomeActiveNotification = "didBecomeActive";
  static constexpr std::string_view willTerminateNotification = "willTerminate";

  /// Posts will-finish-launching, the first time only.
  static void finishLaunching();

  static void becomeActive();

  /// Posts will-terminate, the first time only, and then, every time, awaits the exit holds.
  static void terminate();

  /// Waits up to one second over all calls. The main queue is not served meanwhile.
  static void awaitExitHolds();

  /// The whole life of a native program: launches, runs the main loop until a task or coroutine lambda
  /// has ended, and terminates. Gives its result or throws its error.
  template <class Body>
  static auto run(Body body) {
    Subscription lifetime(terminate);
    DispatchQueue::main()->async(finishLaunching);
    return runMainLoop(std::move(body));
  }
};

}  // namespace quorvo::platform
