#pragma once

#include <map>

#include "sdk/agent/AgentValues.h"
#include "sdk/agent/QuorvoCustomerIdentity.h"
#include "sdk/agent/XPCError.h"
#include "sdk/agent/connection/XPCConnectorProtocol.h"

// One helper for each topic of the agent's interface. No operation waits for the agent, or has a time-out.
// Unless it says otherwise, it is callable from any thread and completes once, later, on the helper's queue.
namespace quorvo {

class XPCConnectionManagerHelperProtocol {
 public:
  virtual ~XPCConnectionManagerHelperProtocol() = default;

  virtual std::shared_ptr<XPCConnectorProtocol> connector() const = 0;
  virtual void setConnector(std::shared_ptr<XPCConnectorProtocol> connector) = 0;

  /// The agent's version; 0.0.0 until it is set.
  virtual SemanticVersion xpcAPIVersion() const = 0;
  virtual void setXPCAPIVersion(SemanticVersion version) = 0;
  /// The version has been asked for: calls that need a minimum wait until it is set.
  virtual void expectXPCAPIVersion() = 0;

  virtual const DispatchWorker& dispatchWorker() const = 0;
  /// Runs the block later on the helper's queue, once the connector has made sure of a connection.
  virtual void perform(platform::Work block) = 0;
};

class XPCAPIVersioningHelperProtocol : public virtual XPCConnectionManagerHelperProtocol {
 public:
  /// Every failure gives 2.0.0. The agent's answer completes on the connection's thread.
  virtual void fetchXPCAPIVersion(std::function<void(SemanticVersion)> completion) = 0;
};

class VendorAuthenticationHelperProtocol : public virtual XPCConnectionManagerHelperProtocol {
 public:
  virtual void requestAuthorizationCode(std::string clientID, XPCCompletion<std::string> completion) = 0;
};

class XPCReleaseNotesHelperProtocol : public virtual XPCConnectionManagerHelperProtocol {
 public:
  virtual void showReleaseNotesIfNeeded(ShowReleaseNotes decision, XPCCompletion<> completion) = 0;

  /// Call it inside `perform`. Until the agent answers, each activation of the application repeats the
  /// request. The agent's answer completes on the connection's thread.
  virtual void showReleaseNotes(XPCCompletion<> completion) = 0;
};

class XPCReportingHelperProtocol : public virtual XPCConnectionManagerHelperProtocol {
 public:
  /// Call it inside `perform`. It succeeds as soon as the event is handed to the connection, and completes a
  /// second time if the connection then fails to deliver it.
  virtual void reportUsageEvent(UsageEventKind kind, XPCCompletion<> completion) = 0;
};

class XPCEmailSharingHelperProtocol : public virtual XPCConnectionManagerHelperProtocol {
 public:
  /// Gives `madeChoice`, without showing anything, when the agent does not permit asking.
  virtual void askUserToShareEmail(XPCCompletion<QuorvoEmailSharingResponse> completion) = 0;
};

class CustomerIdentityHelperProtocol : public virtual XPCConnectionManagerHelperProtocol {
 public:
  virtual void fetchCustomerIdentity(XPCCompletion<QuorvoCustomerIdentity> completion) = 0;
};

class XPCRecoveryURLsHelperProtocol : public virtual XPCConnectionManagerHelperProtocol {
 public:
  using Table = std::map<std::string, std::string>;

  /// One value that is no text empties the table. The agent's answer completes on the connection's thread.
  virtual void fetchRecoveryURLs(XPCCompletion<Table> completion) = 0;
};

}  // namespace quorvo
