#include "ai/connector/token/VendorTokenProvider.h"

#include "ai/connector/token/VendorTokenErrors.h"

namespace quorvo {
namespace {

constexpr char fromMemory[] = "[VendorTokenProvider] Returning token from memory cache";

}  // namespace

using platform::CancellationError;
using platform::outcomeOf;
using platform::spawn;

VendorTokenProvider::VendorTokenProvider(std::shared_ptr<AuthorizationCodeProviderProtocol> authCodeProvider,
                                         URL vendorURL,
                                         std::shared_ptr<VendorTokenSecureStorageProtocol> secureStorage,
                                         const std::shared_ptr<QuorvoAILoggerProtocol>& logger,
                                         std::shared_ptr<StoredTokenGate> storedTokenGate)
    : VendorTokenProvider(std::move(authCodeProvider),
                          std::make_shared<VendorTokenWebService>(std::move(vendorURL),
                                                                  platform::URLSession::shared(), logger),
                          std::make_shared<VendorTokenStorage>(std::move(secureStorage), logger), {}, logger,
                          platform::Clock::system(), std::move(storedTokenGate)) {}

VendorTokenProvider::VendorTokenProvider(std::shared_ptr<AuthorizationCodeProviderProtocol> authCodeProvider,
                                         std::shared_ptr<VendorTokenWebServiceProtocol> webService,
                                         std::shared_ptr<VendorTokenStorageProtocol> tokenStorage,
                                         VendorTokenProviderConfiguration configuration,
                                         std::shared_ptr<QuorvoAILoggerProtocol> logger,
                                         std::shared_ptr<platform::Clock> clock,
                                         std::shared_ptr<StoredTokenGate> storedTokenGate)
    : configuration_(configuration),
      authCodeProvider_(std::move(authCodeProvider)),
      webService_(std::move(webService)),
      tokenStorage_(std::move(tokenStorage)),
      logger_(std::move(logger)),
      clock_(std::move(clock)),
      storedTokenGate_(std::move(storedTokenGate)) {}

Task<std::string> VendorTokenProvider::getValidAccessToken() {
  std::optional<std::string> atHand = queue_->sync([this]() -> std::optional<std::string> {
    if (currentToken_ && isAccessTokenUsable(*currentToken_)) return currentToken_->accessToken;
    return std::nullopt;
  });
  if (!atHand) co_return (co_await askingAgainIfOvertaken(validToken())).accessToken;
  logger_->debug(fromMemory);
  co_return std::move(*atHand);
}

Task<> VendorTokenProvider::forceRefresh() { co_await askingAgainIfOvertaken(replacedToken()); }

Task<> VendorTokenProvider::replaceRefusedToken(std::string accessToken) {
  co_await resumeOn(queue_);
  // A flow in flight may be replacing the successor too, so that is joined in any case.
  const bool isReplaced = !refreshTask_ && currentToken_ && currentToken_->accessToken != accessToken;
  if (!isReplaced) co_await forceRefresh();
}

Task<> VendorTokenProvider::invalidateToken() {
  co_await resumeOn(queue_);
  ++tokenGeneration_;
  currentToken_.reset();
  loadTask_.reset();
  if (auto overtaken = std::exchange(refreshTask_, std::nullopt)) overtaken->cancel();

  ++clearsUnderWay_;
  auto cleared = co_await outcomeOf(writeInTurn(tokenStorage_->clearToken()));
  --clearsUnderWay_;
  lastClearFailed_ = !cleared;
  platform::valueOrThrow(std::move(cleared));
}

void VendorTokenProvider::set(const AuthConfiguration& configuration) {
  queue_->sync([&] {
    authConfigurarion_ = configuration;
    webService_->setConfiguration({configuration.oauthClientId, configuration.oauthSecret});
  });
}

bool VendorTokenProvider::isAccessTokenUsable(const VendorAccessToken& token) const {
  return clock_->now() + configuration_.refreshBuffer < token.obtainedAt + Seconds(token.expiresIn);
}

bool VendorTokenProvider::isRefreshTokenUsable(const VendorAccessToken& token) const {
  return clock_->now() < token.obtainedAt + Seconds(token.refreshTokenExpiresIn);
}

Task<VendorAccessToken> VendorTokenProvider::askingAgainIfOvertaken(Attempt attempt) {
  co_await resumeOn(queue_);
  if (auto token = co_await attempt) co_return std::move(*token);
  // Any token of the new generation is a new one, so it also serves a caller who forced a refresh.
  if (auto token = co_await validToken()) co_return std::move(*token);
  throw CancellationError();
}

VendorTokenProvider::Attempt VendorTokenProvider::validToken() {
  std::optional<VendorAccessToken> token = co_await currentOrStoredToken();
  if (token && isAccessTokenUsable(*token)) co_return token;

  if (refreshTask_) {
    logger_->debug("[VendorTokenProvider] Awaiting in-flight refresh task");
    co_return co_await awaitFlow();
  }
  if (token && isRefreshTokenUsable(*token)) {
    logger_->debug("[VendorTokenProvider] Access token expiring soon, refreshing");
    auto refreshed = co_await outcomeOf(refresh(token->refreshToken));
    if (refreshed) co_return std::move(*refreshed);
    logger_->warning("[VendorTokenProvider] Token refresh failed, re-authorizing: " +
                     refreshed.error()->localizedDescription());
  } else {
    logger_->debug("[VendorTokenProvider] Performing full authorization");
  }
  co_return co_await performFullAuthorization();
}

VendorTokenProvider::Attempt VendorTokenProvider::replacedToken() {
  std::optional<VendorAccessToken> token;
  if (!currentToken_) token = co_await storedToken();
  if (currentToken_) token = currentToken_;
  if (token && isRefreshTokenUsable(*token)) co_return co_await refresh(token->refreshToken);
  co_return co_await performFullAuthorization();
}

Task<std::optional<VendorAccessToken>> VendorTokenProvider::currentOrStoredToken() {
  if (currentToken_) {
    logger_->debug(fromMemory);
  } else if (auto stored = co_await storedToken(); stored && !currentToken_) {
    // A token that came into memory during the load is at least as new, and stays.
    logger_->debug("[VendorTokenProvider] Loaded token from storage");
    currentToken_ = std::move(stored);
  }
  co_return currentToken_;
}

/// Callers that overlap share one load, once the customer check lets them. A token read during an
/// invalidation, or after one that failed, may be the previous customer's.
Task<std::optional<VendorAccessToken>> VendorTokenProvider::storedToken() {
  if (storedTokenGate_->isHeld()) logger_->debug("[VendorTokenProvider] Awaiting the customer check");
  co_await storedTokenGate_->passage();
  if (clearsUnderWay_ > 0 || lastClearFailed_) co_return std::nullopt;
  if (!loadTask_) loadTask_ = spawn(tokenStorage_->loadToken());
  const auto load = *loadTask_;
  const Generation generation = tokenGeneration_;

  auto loaded = co_await outcomeOf(load.value());
  if (loadTask_ == load) loadTask_.reset();
  co_return generation == tokenGeneration_ ? loaded.value_or(std::nullopt) : std::nullopt;
}

VendorTokenProvider::Attempt VendorTokenProvider::refresh(std::string refreshToken) {
  if (refreshTask_) {
    logger_->debug("[VendorTokenProvider] Refresh requested, attaching to in-flight task");
    co_return co_await awaitFlow();
  }
  logger_->debug("[VendorTokenProvider] Starting refresh flow");
  co_return co_await startFlow(refreshFlow(std::move(refreshToken), tokenGeneration_));
}

VendorTokenProvider::Attempt VendorTokenProvider::performFullAuthorization() {
  if (!authConfigurarion_) {
    co_await resumeOn(platform::DispatchQueue::global());
    logger_->error("Oauth configuration is not set before calling AI api.");
    throw VendorAPIError(VendorAPIError::missingConfiguration);
  }
  if (refreshTask_) {
    logger_->debug("[VendorTokenProvider] Full auth requested, attaching to in-flight task");
    co_return co_await awaitFlow();
  }
  logger_->debug("[VendorTokenProvider] Starting full authorization flow");
  co_return co_await startFlow(fullAuthorizationFlow(authConfigurarion_->oauthClientId, tokenGeneration_));
}

/// The caller waits for the flow's very end, even when cancelled, and so keeps the provider alive for it.
VendorTokenProvider::Attempt VendorTokenProvider::startFlow(Task<VendorAccessToken> flow) {
  refreshTask_ = spawn(
      [this, flow = std::move(flow), generation = tokenGeneration_]() mutable -> Task<VendorAccessToken> {
        auto result = co_await outcomeOf(std::move(flow));
        co_await resumeOn(queue_);
        completeAuthorization(result, generation);
        co_return platform::valueOrThrow(std::move(result));
      });
  co_return co_await awaitFlow();
}

VendorTokenProvider::Attempt VendorTokenProvider::awaitFlow() {
  const Generation generation = tokenGeneration_;
  auto result = co_await outcomeOf(refreshTask_->value());
  if (generation != tokenGeneration_) co_return std::nullopt;
  co_return platform::valueOrThrow(std::move(result));
}

void VendorTokenProvider::completeAuthorization(const platform::Outcome<VendorAccessToken>& result,
                                                Generation generation) {
  // The customer changed while the request was out: the token is the previous one's, the slot a newer flow's.
  if (generation != tokenGeneration_) return;
  if (result) currentToken_ = *result;
  refreshTask_.reset();
}

/// Saves and clears reach the store in the order in which they were decided, so neither undoes a later one.
Task<> VendorTokenProvider::writeInTurn(Task<> write) {
  lastWrite_ = spawn([previous = lastWrite_, write = std::move(write)]() mutable -> Task<> {
    if (previous) co_await outcomeOf(previous->value());
    co_await write;
  });
  return lastWrite_->value();
}

Task<VendorAccessToken> VendorTokenProvider::refreshFlow(std::string refreshToken, Generation generation) {
  auto response = co_await outcomeOf(webService_->refreshAccessToken(std::move(refreshToken)));
  if (!response && response.error().as<CancellationError>()) {
    logger_->warning("[VendorTokenProvider] Refresh cancelled");
    throw CancellationError();
  }
  if (!response) {
    logger_->warning("[VendorTokenProvider] Refresh request failed: " +
                     response.error()->localizedDescription());
    throw VendorTokenError(VendorTokenError::tokenExchangeFailed, response.error());
  }
  logger_->debug("[VendorTokenProvider] Refresh succeeded");
  VendorAccessToken token = obtainedNow(std::move(*response));

  // The old refresh token is spent, so the new one is kept even if it cannot be saved.
  co_await resumeOn(queue_);
  if (generation == tokenGeneration_) currentToken_ = token;
  co_await save(token, generation);
  co_return token;
}

Task<VendorAccessToken> VendorTokenProvider::fullAuthorizationFlow(std::string clientID,
                                                                   Generation generation) {
  auto code = co_await outcomeOf(authCodeProvider_->fetchAuthorizationCode(std::move(clientID)));
  if (!code) {
    logger_->error("[VendorTokenProvider] Authorization code fetch failed: " +
                   code.error()->localizedDescription());
    throw VendorTokenError(VendorTokenError::authorizationCodeFetchFailed, code.error());
  }
  logger_->debug("[VendorTokenProvider] Auth code obtained, exchanging for tokens");

  auto response = co_await outcomeOf(webService_->exchangeAuthorizationCode(std::move(*code)));
  if (!response) {
    logger_->error("[VendorTokenProvider] Token exchange failed: " +
                   response.error()->localizedDescription());
    throw VendorTokenError(VendorTokenError::tokenExchangeFailed, response.error());
  }
  VendorAccessToken token = obtainedNow(std::move(*response));

  if (auto saved = co_await outcomeOf(save(token, generation)); !saved)
    logger_->error("[VendorTokenProvider] Failed to persist token after full auth: " +
                   saved.error()->localizedDescription());
  logger_->debug("[VendorTokenProvider] Full authorization succeeded");
  co_return token;
}

Task<> VendorTokenProvider::save(VendorAccessToken token, Generation generation) {
  co_await resumeOn(queue_);
  if (generation == tokenGeneration_) co_await writeInTurn(tokenStorage_->saveToken(std::move(token)));
}

VendorAccessToken VendorTokenProvider::obtainedNow(VendorTokenResponse response) const {
  return {.accessToken = std::move(response.accessToken),
          .refreshToken = std::move(response.refreshToken),
          .tokenType = std::move(response.tokenType),
          .expiresIn = response.expiresIn,
          .refreshTokenExpiresIn = response.refreshTokenExpiresIn,
          .obtainedAt = clock_->now()};
}

}  // namespace quorvo
