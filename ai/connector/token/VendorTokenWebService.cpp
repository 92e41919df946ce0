#include "ai/connector/token/VendorTokenWebService.h"

#include <fmt/core.h>

#include "ai/connector/Limits.h"
#include "ai/connector/errors/Redaction.h"
#include "ai/connector/token/VendorTokenErrors.h"
#include "ai/model/core/AICoding.h"
#include "ai/model/core/RawString.h"
#include "platform/base/Base64.h"
#include "platform/base/Text.h"

namespace quorvo {
namespace {

struct GrantTypeCases {
  enum Case { authorizationCodeByQuorvoLibrary, refreshToken };
  static constexpr QuorvoAIAPI::Spelling<Case> spellings[] = {
      {authorizationCodeByQuorvoLibrary, "authorization_code_by_quorvo_library"},
      {refreshToken, "refresh_token"},
  };
};
using GrantType = QuorvoAIAPI::StrictEnum<GrantTypeCases>;

struct TokenExchangeRequest {
  GrantType grantType = GrantType::authorizationCodeByQuorvoLibrary;
  std::string code;

  static const json::Fields<TokenExchangeRequest> codingKeys;
};

constinit const json::Fields<TokenExchangeRequest> TokenExchangeRequest::codingKeys = {
    encodeOnly<&TokenExchangeRequest::grantType>("grant_type"),
    encodeOnly<&TokenExchangeRequest::code>("code"),
};

struct TokenRefreshRequest {
  GrantType grantType = GrantType::refreshToken;
  std::string refreshToken;

  static const json::Fields<TokenRefreshRequest> codingKeys;
};

constinit const json::Fields<TokenRefreshRequest> TokenRefreshRequest::codingKeys = {
    encodeOnly<&TokenRefreshRequest::grantType>("grant_type"),
    encodeOnly<&TokenRefreshRequest::refreshToken>("refresh_token"),
};

struct TokenErrorResponse {
  std::string error;
  std::optional<std::string> errorDescription;

  static const json::Fields<TokenErrorResponse> codingKeys;
};

constinit const json::Fields<TokenErrorResponse> TokenErrorResponse::codingKeys = {
    decodeOnly<&TokenErrorResponse::error>("error"),
    decodeOnly<&TokenErrorResponse::errorDescription>("error_description"),
};

[[noreturn]] void fail(QuorvoAILoggerProtocol& logger, std::string_view message, VendorAPIError::Case kind,
                       std::optional<AnyError> underlyingError = std::nullopt) {
  logger.error(fmt::format("[VendorTokenWebService] {}", message));
  throw VendorAPIError(kind, std::move(underlyingError));
}

}  // namespace

constinit const json::Fields<VendorTokenResponse> VendorTokenResponse::codingKeys = {
    decodeOnly<&VendorTokenResponse::accessToken>("access_token"),
    decodeOnly<&VendorTokenResponse::refreshToken>("refresh_token"),
    decodeOnly<&VendorTokenResponse::tokenType>("token_type"),
    decodeOnly<&VendorTokenResponse::expiresIn>("expires_in"),
    decodeOnly<&VendorTokenResponse::refreshTokenExpiresIn>("refresh_token_expires_in"),
};

Task<VendorTokenResponse> VendorTokenWebService::exchangeAuthorizationCode(std::string code) {
  return requestToken(TokenExchangeRequest{.code = code}, code);
}

Task<VendorTokenResponse> VendorTokenWebService::refreshAccessToken(std::string refreshToken) {
  return requestToken(TokenRefreshRequest{.refreshToken = refreshToken}, refreshToken);
}

void VendorTokenWebService::setConfiguration(Configuration configuration) {
  std::lock_guard lock(configurationMutex_);
  configuration_ = std::move(configuration);
}

template <class Body>
Task<VendorTokenResponse> VendorTokenWebService::requestToken(Body body, std::string grant) {
  const Configuration client = configuration();
  const platform::URLRequest request = {
      .url = baseURL_.appendingPathComponent("v1/token"),
      .httpMethod = "POST",
      .headers = {{"Content-Type", "application/json"},
                  {"Accept", "application/json"},
                  {"Authorization", basicAuthorization(client)}},
      .httpBody = Data(json::encode(body, aiCoding)),
  };
  const auto answer = co_await session_->data(request, {.mostBytes = mostTokenAnswerBytes});
  co_return evaluate(answer, {credentialOf(request), client.secret, grant});
}

VendorTokenWebService::Configuration VendorTokenWebService::configuration() {
  if (std::lock_guard lock(configurationMutex_); configuration_) return *configuration_;
  fail(*logger_, "Configuration missing", VendorAPIError::missingConfiguration);
}

std::string VendorTokenWebService::basicAuthorization(const Configuration& client) const {
  std::string credentials = client.clientId + ':' + client.secret;
  if (!platform::isValidUTF8(credentials))
    fail(*logger_, "Failed to encode credentials", VendorAPIError::invalidRequest);
  return "Basic " + platform::base64Encode(credentials);
}

VendorTokenResponse VendorTokenWebService::evaluate(const platform::URLSession::WholeAnswer& answer,
                                                    std::initializer_list<std::string_view> secrets) const {
  const platform::HTTPURLResponse* response = answer.response.asHTTP();
  if (!response) fail(*logger_, "Invalid response", VendorAPIError::invalidTokenResponse);
  try {
    if (response->isSuccess()) return json::decode<VendorTokenResponse>(answer.data.view(), aiCoding);
    std::string body(answer.data.view());
    for (std::string_view secret : secrets) body = redacted(body, secret);
    auto refusal = json::decode<TokenErrorResponse>(body, aiCoding);
    fail(*logger_, fmt::format("API error ({}): {}", response->statusCode, refusal.error),
         VendorAPIError::apiError, TokenAPIError(refusal.error, refusal.errorDescription));
  } catch (const json::DecodingError& error) {
    if (response->isSuccess())
      fail(*logger_, "Failed to parse response: " + error.localizedDescription(),
           VendorAPIError::parsingError, error);
    fail(*logger_, fmt::format("Bad response: {}", response->statusCode), VendorAPIError::badServerResponse);
  }
}

}  // namespace quorvo
