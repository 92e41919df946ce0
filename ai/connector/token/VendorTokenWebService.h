#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "platform/http/URLSession.h"
#include "platform/json/Fields.h"

namespace quorvo {

/// The token endpoint's answer. Lifetimes are in seconds.
struct VendorTokenResponse {
  std::string accessToken;
  std::string refreshToken;
  std::string tokenType;
  std::int64_t expiresIn{};
  std::int64_t refreshTokenExpiresIn{};

  static const json::Fields<VendorTokenResponse> codingKeys;
};

class VendorTokenWebServiceProtocol {
 public:
  /// The OAuth client.
  struct Configuration {
    std::string clientId;
    std::string secret;
  };

  virtual ~VendorTokenWebServiceProtocol() = default;

  virtual Task<VendorTokenResponse> exchangeAuthorizationCode(std::string code) = 0;
  virtual Task<VendorTokenResponse> refreshAccessToken(std::string refreshToken) = 0;
  virtual void setConfiguration(Configuration configuration) = 0;
};

/// The client of the vendor's OAuth token endpoint. It sends each request once, and fails with a
/// `VendorAPIError` or the session's error. Callable from any thread.
class VendorTokenWebService final : public VendorTokenWebServiceProtocol {
 public:
  VendorTokenWebService(URL baseURL, std::shared_ptr<platform::URLSession> session,
                        std::shared_ptr<QuorvoAILoggerProtocol> logger)
      : baseURL_(std::move(baseURL)), session_(std::move(session)), logger_(std::move(logger)) {}

  Task<VendorTokenResponse> exchangeAuthorizationCode(std::string code) override;
  Task<VendorTokenResponse> refreshAccessToken(std::string refreshToken) override;
  void setConfiguration(Configuration configuration) override;

 private:
  /// `grant` is the code or the refresh token in the body.
  template <class Body>
  Task<VendorTokenResponse> requestToken(Body body, std::string grant);
  /// Throws if none has been set.
  Configuration configuration();
  std::string basicAuthorization(const Configuration& client) const;
  /// What a refusal quotes of the `secrets` is left out of its error and its log line.
  VendorTokenResponse evaluate(const platform::URLSession::WholeAnswer& answer,
                               std::initializer_list<std::string_view> secrets) const;

  const URL baseURL_;
  const std::shared_ptr<platform::URLSession> session_;
  std::mutex configurationMutex_;
  std::optional<Configuration> configuration_;
  const std::shared_ptr<QuorvoAILoggerProtocol> logger_;
};

}  // namespace quorvo
