#pragma once

#include <memory>
#include <optional>

#include "ai/connector/token/StoredTokenGate.h"
#include "ai/connector/token/VendorTokenProviderProtocol.h"
#include "ai/connector/token/VendorTokenStorage.h"
#include "ai/connector/token/VendorTokenWebService.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Job.h"

namespace quorvo {

struct VendorTokenProviderConfiguration {
  /// An access token is usable only while more than this remains of its life.
  Seconds refreshBuffer{300};
};

/// Hands out the access token: from memory, else from the store, else by a flow, which is a refresh or a
/// full authorization through the agent. One flow runs at a time, and all who need a token wait for it.
///
/// A stored token is handed out only once its gate lets it pass, since until the customer is known it may be
/// the previous one's.
///
/// `invalidateToken` begins a new generation. Nothing that was begun in an earlier one reaches the memory,
/// the store or a caller: those who waited for it ask again, once.
///
/// An actor, callable from any thread; it must outlive the calls that are awaited on it.
class VendorTokenProvider final : public VendorTokenProviderProtocol {
 public:
  /// Does no input or output.
  VendorTokenProvider(std::shared_ptr<AuthorizationCodeProviderProtocol> authCodeProvider, URL vendorURL,
                      std::shared_ptr<VendorTokenSecureStorageProtocol> secureStorage,
                      const std::shared_ptr<QuorvoAILoggerProtocol>& logger,
                      std::shared_ptr<StoredTokenGate> storedTokenGate = std::make_shared<StoredTokenGate>());

  VendorTokenProvider(std::shared_ptr<AuthorizationCodeProviderProtocol> authCodeProvider,
                      std::shared_ptr<VendorTokenWebServiceProtocol> webService,
                      std::shared_ptr<VendorTokenStorageProtocol> tokenStorage,
                      VendorTokenProviderConfiguration configuration,
                      std::shared_ptr<QuorvoAILoggerProtocol> logger,
                      std::shared_ptr<platform::Clock> clock = platform::Clock::system(),
                      std::shared_ptr<StoredTokenGate> storedTokenGate = std::make_shared<StoredTokenGate>());

  /// With a usable token in memory it never leaves the caller's thread.
  Task<std::string> getValidAccessToken() override;
  /// A refresh that fails is not followed by a full authorization.
  Task<> forceRefresh() override;
  Task<> replaceRefusedToken(std::string accessToken) override;
  Task<> invalidateToken() override;
  void set(const AuthConfiguration& configuration) override;

 private:
  using Generation = std::int64_t;
  /// Gives nothing if its flow was overtaken by an invalidation.
  using Attempt = Task<std::optional<VendorAccessToken>>;

  bool isAccessTokenUsable(const VendorAccessToken& token) const;
  bool isRefreshTokenUsable(const VendorAccessToken& token) const;
  Task<VendorAccessToken> askingAgainIfOvertaken(Attempt attempt);

  // These run on the queue.
  Attempt validToken();
  Attempt replacedToken();
  Task<std::optional<VendorAccessToken>> currentOrStoredToken();
  Task<std::optional<VendorAccessToken>> storedToken();
  Attempt refresh(std::string refreshToken);
  Attempt performFullAuthorization();
  Attempt startFlow(Task<VendorAccessToken> flow);
  Attempt awaitFlow();
  void completeAuthorization(const platform::Outcome<VendorAccessToken>& result, Generation generation);
  Task<> writeInTurn(Task<> write);

  // The flows wait for the network off the queue.
  Task<VendorAccessToken> refreshFlow(std::string refreshToken, Generation generation);
  Task<VendorAccessToken> fullAuthorizationFlow(std::string clientID, Generation generation);
  Task<> save(VendorAccessToken token, Generation generation);
  VendorAccessToken obtainedNow(VendorTokenResponse response) const;

  const VendorTokenProviderConfiguration configuration_;
  const std::shared_ptr<AuthorizationCodeProviderProtocol> authCodeProvider_;
  const std::shared_ptr<VendorTokenWebServiceProtocol> webService_;
  const std::shared_ptr<VendorTokenStorageProtocol> tokenStorage_;
  const std::shared_ptr<QuorvoAILoggerProtocol> logger_;
  const std::shared_ptr<platform::Clock> clock_;
  const std::shared_ptr<StoredTokenGate> storedTokenGate_;

  /// Callers enter it with `sync`, so nothing on it may block; logging an error does.
  const platform::Queue queue_ = platform::DispatchQueue::serial("VendorTokenProvider");
  std::optional<AuthConfiguration> authConfigurarion_;
  std::optional<VendorAccessToken> currentToken_;
  Generation tokenGeneration_ = 0;
  std::optional<platform::Job<VendorAccessToken>> refreshTask_;
  std::optional<platform::Job<std::optional<VendorAccessToken>>> loadTask_;
  std::optional<platform::Job<>> lastWrite_;
  int clearsUnderWay_ = 0;
  bool lastClearFailed_ = false;
};

}  // namespace quorvo
