#pragma once

#include "platform/base/URL.h"
#include "sdk/agent/XPCHelperProtocols.h"

namespace quorvo {

using RecoveryURLs = std::map<RecoveryUrlKey, URL>;

class RecoveryURLsProviderProtocol {
 public:
  virtual ~RecoveryURLsProviderProtocol() = default;

  /// Returns at once and completes once, with the pages that are known: none after a failure.
  virtual void recoveryURLs(std::function<void(RecoveryURLs)> completion) = 0;
};

/// Asks the agent each time, and completes on the helper's queue. Callable from any thread.
class XPCRecoveryURLsProvider final : public RecoveryURLsProviderProtocol {
 public:
  explicit XPCRecoveryURLsProvider(std::shared_ptr<XPCRecoveryURLsHelperProtocol> xpcHelper)
      : xpcHelper_(std::move(xpcHelper)) {}

  void recoveryURLs(std::function<void(RecoveryURLs)> completion) override;

 private:
  const std::shared_ptr<XPCRecoveryURLsHelperProtocol> xpcHelper_;
};

}  // namespace quorvo
