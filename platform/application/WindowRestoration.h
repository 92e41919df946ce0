#pragma once

#include <functional>
#include <string>

#include "platform/base/Data.h"

namespace quorvo::platform {

/// How the application brings back a window of its previous run. Callable from any thread.
class WindowRestoration {
 public:
  using Completion = std::function<void(bool isRestored)>;
  /// Answers whether restoration has started; only then will the completion be called.
  using Handler =
      std::function<bool(const std::string& identifier, const Data& state, Completion completion)>;

  /// The application has one handler, and keeps it until the next replaces it.
  static void replaceHandler(Handler handler);

  /// Asks the handler. False if there is none.
  static bool restoreWindow(const std::string& identifier, const Data& state, Completion completion);
};

}  // namespace quorvo::platform
