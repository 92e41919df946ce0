#pragma once

#include "ai/implementation/wrappers/WrappingErrorProtocol.h"
#include "ai/model/credits/CreditsAPI.h"

namespace quorvo {

/// Reads the balances through the cache, which its own failures never empty.
class CreditsAPIWrapper final : public QuorvoAICreditsAPIProtocol, public WrappingErrorProtocol {
 public:
  CreditsAPIWrapper(std::shared_ptr<QuorvoAICreditsAPIProtocol> creditsAPI,
                    std::shared_ptr<CreditsCache> cache, std::shared_ptr<ErrorHandlerProtocol> errorHandler)
      : WrappingErrorProtocol(std::move(errorHandler)),
        creditsAPI_(std::move(creditsAPI)),
        cache_(std::move(cache)) {}

  Task<CreditsCache::Balances> balances() override { return balances(false); }
  Task<CreditsCache::Balances> balances(bool forceUpdate) override {
    return routed(cache_, cache_->balances(forceUpdate, [api = creditsAPI_] { return api->balances(); }));
  }

 private:
  std::shared_ptr<QuorvoAICreditsAPIProtocol> creditsAPI_;
  std::shared_ptr<CreditsCache> cache_;
};

}  // namespace quorvo
