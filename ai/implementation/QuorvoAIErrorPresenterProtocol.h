#pragma once

#include "ai/model/QuorvoAIError.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

/// Shows AI errors to the user. Called from any thread.
class QuorvoAIErrorPresenterProtocol {
 public:
  virtual ~QuorvoAIErrorPresenterProtocol() = default;

  /// Ends when the user has dismissed the error. Cannot fail.
  virtual Task<> present(QuorvoAIError error) = 0;
};

}  // namespace quorvo
