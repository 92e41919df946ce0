/*
 * Hands out the topic helpers and keeps them in step on the agent's version. A version update
 * first marks the helpers as waiting, then fetches through the versioning helper, and at last
 * stores the answer and passes it on to them. Work that needs a connection goes through a helper's
 * `perform`.
 */
#include "sdk/agent/XPCConnectionManager.h"

#include "platform/application/ExitHold.h"
#include "sdk/agent/helpers/Completions.h"

namespace quorvo {

XPCConnectionManager::XPCConnectionManager(std::shared_ptr<XPCConnectorProtocol> xpcConnector,
                                           DispatchWorker dispatchWorker,
                                           std::shared_ptr<CategorizedLoggerProtocol> log, Helpers helpers)
    : mutableState_({.xpcConnector = std::move(xpcConnector)}),
      dispatchWorker_(std::move(dispatchWorker)),
      log_(std::move(log)),
      helpers_(std::move(helpers)) {}

std::shared_ptr<XPCAPIVersioningHelperProtocol> XPCConnectionManager::apiVersioningHelper() const {
  return helpers_.apiVersioningHelper;
}

std::shared_ptr<VendorAuthenticationHelperProtocol> XPCConnectionManager::vendorAuthenticationHelper() const {
  return helpers_.vendorAuthenticationHelper;
}

std::shared_ptr<XPCReleaseNotesHelperProtocol> XPCConnectionManager::releaseNotesHelper() const {
  return helpers_.releaseNotesHelper;
}

std::shared_ptr<XPCReportingHelperProtocol> XPCConnectionManager::reportingHelper() const {
  return helpers_.reportingHelper;
}

std::shared_ptr<XPCEmailSharingHelperProtocol> XPCConnectionManager::emailSharingHelper() const {
  return helpers_.emailSharingHelper;
}

std::shared_ptr<CustomerIdentityHelperProtocol> XPCConnectionManager::customerIdentityHelper() const {
  return helpers_.customerIdentityHelper;
}

// The list behind each version broadcast. A helper added to `Helpers` must be added here too, or
// it never hears of the version.
std::array<std::shared_ptr<XPCConnectionManagerHelperProtocol>, 6> XPCConnectionManager::helpers() const {
  return {apiVersioningHelper(), vendorAuthenticationHelper(), releaseNotesHelper(),
          reportingHelper(),     emailSharingHelper(),         customerIdentityHelper()};
}

SemanticVersion XPCConnectionManager::xpcAPIVersion() const {
  return mutableState_.read(&MutableState::xpcAPIVersion);
}

void XPCConnectionManager::setXPCAPIVersion(SemanticVersion version) {
  // The manager's copy changes first and the helpers follow one by one outside the mutation, so
  // the update is not a single step.
  mutableState_.mutate([&](MutableState& state) { state.xpcAPIVersion = version; });
  for (const auto& helper : helpers()) helper->setXPCAPIVersion(version);
}

void XPCConnectionManager::reportUsageEvent(QuorvoUsageEvent event, XPCCompletion<> completion) {
  if (!makeUsageEvent(std::to_underlying(event))) return;
  // Maps by offset from `signIn`: raw value 0 gives `signIn` itself, raw value 2 the kind two
  // places after it. Both enums must therefore keep the same order.
  auto kind =
      static_cast<UsageEventKind>(std::to_underlying(UsageEventKind::signIn) + std::to_underlying(event));
  const auto& helper = helpers_.reportingHelper;
  // The connection takes a hold of its own before this one ends.
  helper->perform([helper, kind, completion = std::move(completion), hold = platform::ExitHold()] mutable {
    helper->reportUsageEvent(kind, completingOn(helper->dispatchWorker(), std::move(completion)));
  });
}

void XPCConnectionManager::updateXPCAPIVersion(std::function<void(SemanticVersion)> completion) {
  // Comes before the fetch is queued, so that no request slips in between and is judged by the old
  // version. The wait does end after a failed fetch, as that gives 2.0.0.
  for (const auto& helper : helpers()) helper->expectXPCAPIVersion();
  std::function apply = [self = shared_from_this(),
                         completion = std::move(completion)](SemanticVersion version) {
    // The helpers get the version before the caller's completion runs, so requests made there
    // already go by it.
    self->setXPCAPIVersion(version);
    completion(version);
  };
  const auto& helper = helpers_.apiVersioningHelper;
  // The answer takes two hops: from the connection's thread to the helper's queue, then to the
  // manager's queue, where `apply` runs.
  helper->perform([helper, apply = completingOn(dispatchWorker_, std::move(apply))] {
    helper->fetchXPCAPIVersion(completingOn(helper->dispatchWorker(), apply));
  });
}

}  // namespace quorvo
