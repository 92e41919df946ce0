/*
 * Fetches the credit balances and turns them from the form they are sent in into the model's
 * types. A call on the API goes to the web service, which lets the request builder form the
 * request and unwraps the answer. The API then logs the number of balances and converts the
 * amounts and entries. Nothing is kept between calls.
 */
#include "ai/connector/families/account/CreditsFamily.h"

#include <fmt/core.h>

#include "ai/connector/frame/BaseRESTWebServiceProtocol.h"
#include "ai/connector/frame/BaseRequestBuilderProtocol.h"
#include "ai/connector/frame/LiteLLMJSONDataContainer.h"

namespace quorvo::QuorvoAIAPI::Credits {

// Parsing goes from the text straight to `Decimal`, with no floating-point number between that
// could round it. A text that does not parse fails the decoding of the whole answer, not just of
// this amount.
CreditBalancesResponse::Money CreditBalancesResponse::Money::decode(const json::Decoder& in) {
  const json::Decoder text = in.at("amount");
  std::optional<Decimal> amount = Decimal::parse(text.string());
  // Must not return, since `amount` is dereferenced right after. It is called on the decoder of
  // "amount", not on that of the object around it.
  if (!amount) text.failCorrupted(fmt::format("Cannot convert \"{}\" to Decimal", text.string()));
  return {std::move(*amount), in.decode<std::string>("currency")};
}

constinit const json::Fields<CreditBalancesResponse::Balance> CreditBalancesResponse::Balance::codingKeys = {
    decodeOnly<&Balance::id>("id"),
    decodeOnly<&Balance::type>("type"),
    decodeOnly<&Balance::initialValue>("initial_value"),
    decodeOnly<&Balance::currentValue>("current_value"),
    decodeOnly<&Balance::expiresAt>("expires_at"),
};

constinit const json::Fields<CreditBalancesResponse> CreditBalancesResponse::codingKeys = {
    decodeOnly<&CreditBalancesResponse::balances>("balances"),
    decodeOnly<&CreditBalancesResponse::totalAvailable>("total_available"),
    decodeOnly<&CreditBalancesResponse::totalInitialAmount>("total_initial_amount"),
};

namespace {

// The constructor takes the path that belongs to the family, and a request names only its own
// segment.
struct RequestBuilder final : BaseRequestBuilderProtocol, CreditsRequestBuilderProtocol {
  explicit RequestBuilder(URL baseURL)
      : BaseRequestBuilderProtocol(std::move(baseURL), "entitlement/v1/ai/credits") {}

  platform::URLRequest makeBalancesRequest() const override { return makeRequest({.path = {"balances"}}); }
};

struct WebService final : BaseRESTWebServiceProtocol<CreditsRequestBuilderProtocol>,
                          CreditsWebServiceProtocol {
  using BaseRESTWebServiceProtocol::BaseRESTWebServiceProtocol;

  Task<CreditBalancesResponse> fetchCreditBalances() override {
    using Wrapped = LiteLLMJSONDataContainer<CreditBalancesResponse>;
    // The container serves only for decoding; callers get what is under its `data`.
    co_return (co_await perform<Wrapped>(requestBuilder().makeBalancesRequest())).data;
  }
};

// The currency's text is wrapped as it came, without a check against known currencies.
Amount amountOf(const CreditBalancesResponse::Money& money) {
  return {money.amount, Amount::Currency(money.currency)};
}

Balance balanceOf(const CreditBalancesResponse::Balance& entry) {
  return {.id = entry.id,
          .type = Balance::BalanceType(entry.type),
          .initialValue = amountOf(entry.initialValue),
          .currentValue = amountOf(entry.currentValue),
          .expiresAt = entry.expiresAt};
}

// The `using` declaration keeps the base's overloads of `balances` visible, which the override
// would otherwise hide from callers that hold this type.
class API final : public QuorvoAICreditsAPIProtocol {
 public:
  API(std::shared_ptr<CreditsWebServiceProtocol> webService, std::shared_ptr<QuorvoAILoggerProtocol> logger)
      : webService_(std::move(webService)), logger_(std::move(logger)) {}

  using QuorvoAICreditsAPIProtocol::balances;
  Task<Balances> balances() override {
    // The coroutine may be suspended here and uses `logger_` afterwards, so the API object must
    // still exist when the answer arrives. An error from the service leaves through this line,
    // before anything is logged.
    const CreditBalancesResponse answer = co_await webService_->fetchCreditBalances();
    logger_->debug(fmt::format("Got {} credit balances", answer.balances.size()));

    // The totals are the service's own figures, not sums of the entries, so they are set even if
    // the list is empty.
    Balances result = {.totalAvailable = amountOf(answer.totalAvailable),
                       .totalInitialAmount = amountOf(answer.totalInitialAmount)};
    // Entries keep the order in which they were sent, and none is filtered out.
    for (const auto& entry : answer.balances) result.balances.push_back(balanceOf(entry));
    co_return result;
  }

 private:
  std::shared_ptr<CreditsWebServiceProtocol> webService_;
  std::shared_ptr<QuorvoAILoggerProtocol> logger_;
};

}  // namespace

std::shared_ptr<QuorvoAICreditsAPIProtocol> makeAPI(const WebServiceContext& context) {
  return std::make_shared<API>(makeWebService<WebService, RequestBuilder>(context), context.logger);
}

}  // namespace quorvo::QuorvoAIAPI::Credits
