#pragma once

#include "ai/model/credits/Balances.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

class QuorvoAICreditsAPIProtocol {
 public:
  virtual ~QuorvoAICreditsAPIProtocol() = default;

  /// How fresh they are is up to the implementation.
  virtual Task<QuorvoAIAPI::Credits::Balances> balances() = 0;
  /// `forceUpdate` bypasses the cache of an implementation that has one.
  virtual Task<QuorvoAIAPI::Credits::Balances> balances([[maybe_unused]] bool forceUpdate) {
    return balances();
  }
};

}  // namespace quorvo

namespace quorvo::QuorvoAIAPI::Credits {

/// Passes every call on unchanged.
class Forwarder final : public QuorvoAICreditsAPIProtocol {
 public:
  explicit Forwarder(std::shared_ptr<QuorvoAICreditsAPIProtocol> creditsAPI)
      : creditsAPI_(std::move(creditsAPI)) {}

  Task<Balances> balances() override { return creditsAPI_->balances(); }
  Task<Balances> balances(bool forceUpdate) override { return creditsAPI_->balances(forceUpdate); }

 private:
  std::shared_ptr<QuorvoAICreditsAPIProtocol> creditsAPI_;
};

}  // namespace quorvo::QuorvoAIAPI::Credits
