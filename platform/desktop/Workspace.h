#pragma once

#include <memory>

#include "platform/base/URL.h"

namespace quorvo::platform {

/// The user's other applications. Callable from any thread.
class Workspace {
 public:
  /// The desktop's own, which opens with `xdg-open`.
  static std::shared_ptr<Workspace> system();

  virtual ~Workspace() = default;

  /// Hands a web page, an `https` or `http` URL, to the default browser and returns at once. Nothing happens
  /// if the desktop has none. Any other URL, or text without a scheme, could make the desktop run a launcher,
  /// show a file or start whatever program claims the scheme: that is not opened, and the answer is false.
  bool open(const URL& url);

 private:
  /// Given web pages alone.
  virtual void openWebPage(const URL& page) = 0;
};

}  // namespace quorvo::platform
