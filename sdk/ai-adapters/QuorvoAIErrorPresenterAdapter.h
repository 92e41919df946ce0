#pragma once

#include "ai/implementation/QuorvoAIErrorPresenterProtocol.h"
#include "sdk/agent/XPCRecoveryURLsProvider.h"
#include "sdk/ai-adapters/QuorvoAIErrorPresentable.h"
#include "sdk/ui/QuorvoUIProvider.h"

namespace quorvo {

/// Shows an AI error in an alert whose first button opens a recovery page: the error's own, else the one that
/// the agent has for its code. Callable from any thread. It must outlive its calls.
class QuorvoAIErrorPresenterAdapter final : public QuorvoAIErrorPresenterProtocol {
 public:
  QuorvoAIErrorPresenterAdapter(std::shared_ptr<QuorvoUIProvider> uiProvider,
                                std::shared_ptr<RecoveryURLsProviderProtocol> recoveryURLsProvider)
      : uiProvider_(std::move(uiProvider)), recoveryURLsProvider_(std::move(recoveryURLsProvider)) {}

  Task<> present(QuorvoAIError error) override;

 private:
  Task<QuorvoAIErrorPresentable> preparePresantableAIError(QuorvoAIError error);

  const std::shared_ptr<QuorvoUIProvider> uiProvider_;
  const std::shared_ptr<RecoveryURLsProviderProtocol> recoveryURLsProvider_;
};

}  // namespace quorvo
