#pragma once

#include <string>

#include "sdk/agent/XPCError.h"
#include "sdk/core/configuration/QuorvoConfiguration.h"
#include "sdk/foundation/QuorvoUsageEvent.h"

// The facade's roles. Each is callable from any thread, and none waits for the agent.
namespace quorvo {

class QuorvoAIProtocol;

class FacadeAIAPIProtocol {
 public:
  virtual ~FacadeAIAPIProtocol() = default;

  /// Lives as long as the facade.
  virtual QuorvoAIProtocol& ai() const = 0;
};

class FacadeCustomerIdentityProtocol {
 public:
  virtual ~FacadeCustomerIdentityProtocol() = default;

  /// Asks the agent who the customer is, and has the vendor token discarded if that has changed.
  /// A failure is logged, and not tried again. From the start until this has ended, however it ends, the
  /// stored vendor token is held back.
  virtual void checkCustomerIdentity() = 0;
};

class FacadeEmailSharingPermissionsProtocol {
 public:
  virtual ~FacadeEmailSharingPermissionsProtocol() = default;

  virtual void askUserToShareEmail() = 0;
};

class FacadeReleaseNotesProtocol {
 public:
  virtual ~FacadeReleaseNotesProtocol() = default;

  /// The agent decides whether they are due.
  virtual void showReleaseNotesWindowIfNeeded() = 0;
  virtual void showReleaseNotesWindow() = 0;
};

class FacadeStartProtocol {
 public:
  virtual ~FacadeStartProtocol() = default;

  /// Takes the configuration, learns the agent's version, and then checks the customer's identity.
  /// A second start only logs a warning.
  virtual void start(const QuorvoConfiguration& configuration) = 0;
  virtual QuorvoConfiguration configuration() const = 0;
};

class FacadeUsageReportingProtocol {
 public:
  virtual ~FacadeUsageReportingProtocol() = default;

  virtual void reportUsageEvent(QuorvoUsageEvent event) = 0;
};

class FacadeVendorAuthorizationProtocol {
 public:
  virtual ~FacadeVendorAuthorizationProtocol() = default;

  /// Completes once, on the queue of the helper that asks the agent.
  virtual void requestAuthorizationCode(std::string clientID, XPCCompletion<std::string> completion) = 0;
};

class FacadeProtocol : public FacadeAIAPIProtocol,
                       public FacadeCustomerIdentityProtocol,
                       public FacadeEmailSharingPermissionsProtocol,
                       public FacadeReleaseNotesProtocol,
                       public FacadeStartProtocol,
                       public FacadeUsageReportingProtocol,
                       public FacadeVendorAuthorizationProtocol {};

}  // namespace quorvo
