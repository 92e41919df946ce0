/*
 * Forwards the host's calls to the library's components and runs the start sequence. A start
 * stores the configuration, holds back the stored vendor token, asks the agent for its version,
 * and then checks the customer's identity, which ends with the gate opened again. The other
 * requests go straight to a helper of the agent. Callbacks that need the facade capture a shared
 * pointer to it, so it outlives the requests it is waiting for.
 */
#include "sdk/core/facade/ManagersFacade.h"

#include <fmt/core.h>

#include "platform/dispatch/Job.h"
#include "sdk/foundation/QVOLibraryInfo.h"

namespace quorvo {
namespace {

/// The helpers log their own failures.
constexpr auto ignoringResult = [](const auto&) {};

}  // namespace

ManagersFacade::ManagersFacade(std::shared_ptr<platform::UserDefaults> userDefaults, Components components,
                               DispatchWorker dispatchWorker, std::shared_ptr<QuorvoLoggerProtocol> logger)
    : mutableState_({.userDefaults = std::move(userDefaults)}),
      components_(std::move(components)),
      dispatchWorker_(std::move(dispatchWorker)),
      logger_(std::move(logger)) {}

void ManagersFacade::start(const QuorvoConfiguration& configuration) {
  // `std::exchange` sets the flag and yields its former value in one step under the lock. The
  // first call gets false and goes on; a second, even a simultaneous one, gets true and only
  // warns.
  if (mutableState_.mutate([](MutableState& state) { return std::exchange(state.isStarted, true); }))
    return logger_->warning("Quorvo was already started with configuration " + configuration.description());

  logger_->info(fmt::format("Framework version: {} ({}).", QVOLibraryInfo::marketingVersion(),
                            QVOLibraryInfo::buildNumber()));
  components_.configurationManager->set(configuration);
  // The gate is held before the agent is asked anything, so the stored token cannot be used while
  // the answers are under way.
  components_.storedTokenGate->hold();
  agent().updateXPCAPIVersion([self = shared_from_this()](SemanticVersion) {
    self->dispatchWorker_.async([self] { self->checkCustomerIdentity(); });
  });
}

QuorvoConfiguration ManagersFacade::configuration() const {
  return components_.configurationManager->configuration();
}

// Does not hold the gate itself; only `start` does.
void ManagersFacade::checkCustomerIdentity() {
  agent().customerIdentityHelper()->fetchCustomerIdentity(
      [self = shared_from_this()](const XPCResult<QuorvoCustomerIdentity>& identity) {
        if (!identity) {
          self->logger_->warning("Failed to request customer identity: " +
                                 identity.error().localizedDescription());
          // Without an answer the checker never runs, so the gate is opened here; otherwise the
          // stored token would stay held back.
          return self->components_.storedTokenGate->open();
        }
        // The checker opens the gate itself, as soon as the token is known to be this customer's.
        platform::spawn([self, identity = *identity] {
          return self->components_.customerIdentityChecker->check(identity);
        });
      });
}

void ManagersFacade::askUserToShareEmail() {
  agent().emailSharingHelper()->askUserToShareEmail(ignoringResult);
}

void ManagersFacade::showReleaseNotesWindowIfNeeded() {
  // `undefined` expresses no wish of the host, which leaves the decision to the agent.
  agent().releaseNotesHelper()->showReleaseNotesIfNeeded(ShowReleaseNotes::undefined, ignoringResult);
}

void ManagersFacade::showReleaseNotesWindow() {
  auto helper = agent().releaseNotesHelper();
  // The closure holds the helper, so it stays alive until the call has been made.
  helper->perform([helper] { helper->showReleaseNotes(ignoringResult); });
}

void ManagersFacade::reportUsageEvent(QuorvoUsageEvent event) {
  agent().reportUsageEvent(event, ignoringResult);
}

void ManagersFacade::requestAuthorizationCode(std::string clientID, XPCCompletion<std::string> completion) {
  agent().vendorAuthenticationHelper()->requestAuthorizationCode(std::move(clientID), std::move(completion));
}

}  // namespace quorvo
