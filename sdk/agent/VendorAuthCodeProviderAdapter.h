#pragma once

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "ai/model/AIConfiguration.h"
#include "sdk/agent/XPCHelperProtocols.h"

namespace quorvo {

/// Gives the AI layer the agent's authorization codes. It throws `XPCError`, and never logs a code.
class VendorAuthCodeProviderAdapter final : public AuthorizationCodeProviderProtocol {
 public:
  VendorAuthCodeProviderAdapter(
      std::shared_ptr<VendorAuthenticationHelperProtocol> vendorAuthenticationHelper,
      std::shared_ptr<QuorvoAILoggerProtocol> logger)
      : vendorAuthenticationHelper_(std::move(vendorAuthenticationHelper)), logger_(std::move(logger)) {}

  Task<std::string> fetchAuthorizationCode(std::string clientID) override;

 private:
  const std::shared_ptr<VendorAuthenticationHelperProtocol> vendorAuthenticationHelper_;
  const std::shared_ptr<QuorvoAILoggerProtocol> logger_;
};

}  // namespace quorvo
