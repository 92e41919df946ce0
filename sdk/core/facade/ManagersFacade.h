#pragma once

#include <memory>

#include "ai/connector/token/StoredTokenGate.h"
#include "platform/system/UserDefaults.h"
#include "sdk/agent/XPCConnectionManager.h"
#include "sdk/agent/identity/IdentityProtocols.h"
#include "sdk/core/configuration/ConfigurationManager.h"
#include "sdk/core/facade/FacadeProtocol.h"
#include "sdk/ui/QuorvoUIProviderProtocol.h"

namespace quorvo {

/// The top of the library's graph: it holds the components, and starts them. Make it with `std::make_shared`.
class ManagersFacade final : public FacadeProtocol, public std::enable_shared_from_this<ManagersFacade> {
 public:
  struct Components {
    std::shared_ptr<ConfigurationManagerProtocol> configurationManager;
    std::shared_ptr<XPCConnectionManagerProtocol> xpcConnectionManager;
    std::shared_ptr<QuorvoAIProtocol> aiAPIManager;
    std::shared_ptr<QuorvoUIProviderProtocol> uiProvider;
    std::shared_ptr<CustomerIdentityCheckerProtocol<QuorvoCustomerIdentity>> customerIdentityChecker;
    /// Held from the start until the first identity check has ended; opened here when the agent gives no
    /// answer, and by the checker otherwise.
    std::shared_ptr<StoredTokenGate> storedTokenGate;
  };

  ManagersFacade(std::shared_ptr<platform::UserDefaults> userDefaults, Components components,
                 DispatchWorker dispatchWorker, std::shared_ptr<QuorvoLoggerProtocol> logger);

  QuorvoAIProtocol& ai() const override { return *components_.aiAPIManager; }
  void start(const QuorvoConfiguration& configuration) override;
  QuorvoConfiguration configuration() const override;
  void checkCustomerIdentity() override;
  void askUserToShareEmail() override;
  void showReleaseNotesWindowIfNeeded() override;
  void showReleaseNotesWindow() override;
  void reportUsageEvent(QuorvoUsageEvent event) override;
  void requestAuthorizationCode(std::string clientID, XPCCompletion<std::string> completion) override;

 private:
  struct MutableState {
    bool isStarted = false;
    std::shared_ptr<platform::UserDefaults> userDefaults;
  };

  XPCConnectionManagerProtocol& agent() const { return *components_.xpcConnectionManager; }

  Atomic<MutableState> mutableState_;
  const Components components_;
  const DispatchWorker dispatchWorker_;
  const std::shared_ptr<QuorvoLoggerProtocol> logger_;
};

}  // namespace quorvo
