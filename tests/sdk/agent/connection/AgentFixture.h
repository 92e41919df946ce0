/*
 * Sets up the agent connection for tests: a private bus, a development agent, a recording logger,
 * and a connector and manager with their helpers. Helper calls complete asynchronously on the
 * helpers' queues. Results collects what they deliver, and resultOf turns such a call into one
 * that waits and returns the answer. Tests steer the agent and the bus, make calls through the
 * short methods, then compare error codes, log lines and the calls the agent received.
 */
#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "sdk/agent/connection/Connector.h"
#include "sdk/agent/helpers/Helpers.h"
#include "tests/support/agent/DevelopmentAgent.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo::test {

/// Keeps what a completion is called with, and checks that it runs on the right queue.
template <class Result>
class Results {
 public:
  // The completion shares ownership of the list instead of pointing to this object, so one that
  // runs late is still harmless after the Results is gone.
  std::function<void(Result)> on(const DispatchWorker& worker) const {
    return [results = results_, worker](Result result) {
      EXPECT_TRUE(worker.queue()->isCurrent());
      results->mutate([&](auto& all) { all.push_back(std::move(result)); });
    };
  }

  std::size_t size() const { return results_->read(&std::vector<Result>::size); }

  /// Waits for it.
  Result at(std::size_t index) const {
    // If nothing arrives in time, this records a failure, and the access below then throws instead
    // of reading past the end.
    EXPECT_TRUE(eventually([&] { return size() > index; }));
    return results_->value().at(index);
  }

 private:
  std::shared_ptr<Atomic<std::vector<Result>>> results_ = std::make_shared<Atomic<std::vector<Result>>>();
};

/// The codes of an error and of those beneath it, as in "1803 4099"; "ok" for a success.
template <class T>
std::string codesOf(const XPCResult<T>& result) {
  if (result) return "ok";
  std::string codes;
  // Follows the underlying errors from the outside in and stops at the first that has none beneath
  // it.
  for (std::optional<AnyError> error = result.error(); error;
       error = (*error)->template userInfoValue<AnyError>(platform::NSUnderlyingErrorKey))
    codes += (codes.empty() ? "" : " ") + std::to_string((*error)->errorCode());
  return codes;
}

/// The agent connection as the library builds it, against the development agent on a private bus.
class AgentFixture : public testing::Test {
 protected:
  using Manager = XPCConnectionManager;

  // The members exist by the time the body runs, so each of the manager's helpers gets the
  // connector here. A helper made later with makeHelper has none until the test sets it.
  explicit AgentFixture(PrivateBus::Limits limits = PrivateBus::Limits::desktop) : bus(limits) {
    for (const auto& helper : manager->helpers()) helper->setConnector(connector);
  }

  template <class Helper>
  std::shared_ptr<Helper> makeHelper() {
    // Each helper gets a serial queue of its own on top of the shared xpcQueue().
    return std::make_shared<Helper>(makeSerialQueue("helper", xpcQueue()), log);
  }

  /// Calls an operation of a helper and waits for its result.
  template <class T, class Helper, class Operation, class... Arguments>
  static XPCResult<T> resultOf(const std::shared_ptr<Helper>& helper, Operation operation,
                               Arguments... arguments) {
    // Blocks the caller until the completion has run on the helper's queue, so it must not be
    // called from that queue. The arguments are taken by value and passed on as they are.
    Results<XPCResult<T>> results;
    std::invoke(operation, *helper, arguments..., results.on(helper->dispatchWorker()));
    return results.at(0);
  }

  XPCResult<std::string> requestCode(std::string clientID = "client") {
    return resultOf<std::string>(manager->vendorAuthenticationHelper(),
                                 &VendorAuthenticationHelperProtocol::requestAuthorizationCode, clientID);
  }
  XPCResult<QuorvoCustomerIdentity> fetchIdentity() {
    return resultOf<QuorvoCustomerIdentity>(manager->customerIdentityHelper(),
                                            &CustomerIdentityHelperProtocol::fetchCustomerIdentity);
  }
  XPCResult<QuorvoEmailSharingResponse> askForEmail() {
    return resultOf<QuorvoEmailSharingResponse>(manager->emailSharingHelper(),
                                                &XPCEmailSharingHelperProtocol::askUserToShareEmail);
  }
  // With the default decision the agent is first asked whether the notes are due; the other
  // decisions skip that question.
  XPCResult<> showReleaseNotes(ShowReleaseNotes decision = ShowReleaseNotes::undefined) {
    return resultOf<void>(manager->releaseNotesHelper(),
                          &XPCReleaseNotesHelperProtocol::showReleaseNotesIfNeeded, decision);
  }

  // Asks the agent for its version and waits until the manager has it. Before that the version is
  // 0.0.0 and version-gated calls fail with 1809, so tests of those calls start here. An agent
  // that cannot be reached gives 2.0.0.
  std::string updateVersion() {
    Results<SemanticVersion> versions;
    manager->updateXPCAPIVersion(versions.on(managerQueue));
    return versions.at(0).versionString();
  }

  // The count must match exactly: once the agent has received more calls than expected, the wait
  // fails.
  bool agentGets(std::string_view method, std::size_t count = 1) {
    return eventually([&] { return agent.count(method) == count; });
  }

  /// The lines logged since the last look.
  std::vector<std::string> newLines() {
    std::vector<std::string> lines = logger->lines();
    // The exchange yields the old mark and stores the new total. With five lines and a mark of 3,
    // the first three are dropped and the mark becomes 5.
    lines.erase(lines.begin(), lines.begin() + std::exchange(linesSeen_, std::ssize(lines)));
    return lines;
  }

  // The order of these members matters: each is initialised from those above it. The manager's
  // initialiser also calls makeHelper, which reads the log, so the log must come earlier.
  PrivateBus bus;
  DevelopmentAgent agent;
  std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
  std::shared_ptr<CategorizedLoggerProtocol> log = logger->categorizedLogger("XPC");
  platform::Queue managerQueue = makeSerialQueue("manager", xpcQueue());
  std::shared_ptr<Manager::Connector> connector =
      std::make_shared<Manager::Connector>(std::make_shared<XPCCatalystConnectionObjectsProvider>(),
                                           makeSerialQueue("connector", xpcQueue()), log);
  std::shared_ptr<Manager> manager = std::make_shared<Manager>(
      connector, managerQueue, log,
      Manager::Helpers{
          makeHelper<Manager::APIVersioningHelper>(), makeHelper<Manager::VendorAuthenticationHelper>(),
          makeHelper<Manager::ReleaseNotesHelper>(), makeHelper<Manager::ReportingHelper>(),
          makeHelper<Manager::EmailSharingHelper>(), makeHelper<Manager::CustomerIdentityHelper>()});

 private:
  // How many lines newLines has already handed out.
  std::ptrdiff_t linesSeen_ = 0;
};

}  // namespace quorvo::test
