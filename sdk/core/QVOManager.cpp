#include "sdk/core/QVOManager.h"

#include "platform/dispatch/ThreadPool.h"
#include "sdk/agent/connection/XPCServerProtocol.h"
#include "sdk/core/StartUp.h"
#include "sdk/core/facade/CompositionRoot.h"
#include "sdk/core/storage/Defaults.h"
#include "sdk/foundation/logging/QuorvoLogger.h"

namespace quorvo {
namespace {

// It stands in this file because a static link keeps only the files that a program uses.
[[gnu::constructor]] void onLoad() { startUp(); }

/// Every call needs the pool and the timer. Without them it ends at once, and the refusal is logged once.
std::optional<platform::Error> refusalOfThreads() { return platform::startLastingThreads(); }

}  // namespace

QVOManager& QVOManager::shared() {
  static auto& manager = *new QVOManager(makeManagersFacade(QuorvoLogger::shared(), libraryDefaults()));
  return manager;
}

QVOManager::QVOManager(std::shared_ptr<FacadeProtocol> facade)
    : facade_(std::move(facade)), log_(QuorvoLogger::shared()->categorizedLogger("Manager")) {}

QuorvoLogLevel QVOManager::logLevel() { return QuorvoLogger::shared()->outputLevel(); }

void QVOManager::setLogLevel(QuorvoLogLevel level) { QuorvoLogger::shared()->setOutputLevel(level); }

void QVOManager::setLogHandle(LogHandle handle) { QuorvoLogger::shared()->setLogHandle(std::move(handle)); }

void QVOManager::startWithConfiguration(const QuorvoConfiguration& configuration) {
  facade_->start(configuration);
}

QuorvoConfiguration QVOManager::configuration() const { return facade_->configuration(); }

QuorvoAIProtocol& QVOManager::ai() const { return facade_->ai(); }

void QVOManager::showReleaseNotesWindowIfNeeded() {
  if (!refusalOfThreads()) facade_->showReleaseNotesWindowIfNeeded();
}

void QVOManager::showReleaseNotesWindow() {
  if (!refusalOfThreads()) facade_->showReleaseNotesWindow();
}

void QVOManager::reportUsageEvent(QuorvoUsageEvent event) {
  if (!refusalOfThreads()) facade_->reportUsageEvent(event);
}

void QVOManager::reportUsageEvent(std::int64_t rawValue) {
  if (auto event = makeUsageEvent(rawValue)) reportUsageEvent(*event);
}

void QVOManager::askUserToShareEmail() {
  if (!refusalOfThreads()) facade_->askUserToShareEmail();
}

void QVOManager::requestAuthorizationCode(std::string clientID, AuthorizationResultHandler completion) {
  // The completion moves on with the result, so that whatever it holds is released on the main thread.
  auto pending = std::make_shared<AuthorizationResultHandler>(std::move(completion));
  auto complete = [pending](XPCResult<std::string> result) {
    dispatchToMainQueue([completion = std::exchange(*pending, nullptr), result = std::move(result)] mutable {
      if (completion) completion(std::move(result));
    });
  };
  if (auto refusal = refusalOfThreads())
    return complete(
        std::unexpected(XPCError(XPCError::ErrorCode::unknown, typeid(XPCServerVendorAuthentication),
                                 std::nullopt, std::move(*refusal))));
  facade_->requestAuthorizationCode(std::move(clientID), std::move(complete));
}

void QVOManager::requestAuthorizationCode(std::string clientID, AuthorizationHandler completion) {
  requestAuthorizationCode(std::move(clientID),
                           [completion = std::move(completion)](platform::Outcome<std::string> result) {
                             if (!completion) return;
                             if (result)
                               completion(std::move(*result), std::nullopt);
                             else
                               completion(std::nullopt, *result.error());
                           });
}

void QVOManager::requestAuthorizationCodeWithClientID(std::string clientID,
                                                      AuthorizationHandler completionHandler) {
  requestAuthorizationCode(std::move(clientID), std::move(completionHandler));
}

}  // namespace quorvo
