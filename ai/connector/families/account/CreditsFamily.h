#pragma once

#include "ai/connector/frame/WebServiceContext.h"
#include "ai/model/credits/CreditsAPI.h"

namespace quorvo::QuorvoAIAPI::Credits {

/// The balances as the service sends them.
struct CreditBalancesResponse {
  struct Money {
    /// Sent as a text, so that it stays exact.
    Decimal amount;
    std::string currency;

    static Money decode(const json::Decoder& in);
  };

  struct Balance {
    std::string id;
    std::string type;
    Money initialValue;
    Money currentValue;
    std::optional<Date> expiresAt;

    static const json::Fields<Balance> codingKeys;
  };

  std::vector<Balance> balances;
  Money totalAvailable;
  Money totalInitialAmount;

  static const json::Fields<CreditBalancesResponse> codingKeys;
};

class CreditsRequestBuilderProtocol {
 public:
  virtual ~CreditsRequestBuilderProtocol() = default;

  virtual platform::URLRequest makeBalancesRequest() const = 0;
};

class CreditsWebServiceProtocol {
 public:
  virtual ~CreditsWebServiceProtocol() = default;

  virtual Task<CreditBalancesResponse> fetchCreditBalances() = 0;
};

/// Asks the service at every call, forced or not.
std::shared_ptr<QuorvoAICreditsAPIProtocol> makeAPI(const WebServiceContext& context);

}  // namespace quorvo::QuorvoAIAPI::Credits
