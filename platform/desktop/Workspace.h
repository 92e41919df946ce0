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

  /// Hands a URL to its default application and returns at once. Nothing happens if there is none, or if
  /// the URL has no scheme.
  virtual void open(const URL& url) = 0;
};

}  // namespace quorvo::platform
