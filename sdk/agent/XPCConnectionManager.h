#pragma once

#include <array>

#include "sdk/agent/XPCHelperProtocols.h"
#include "sdk/foundation/QuorvoUsageEvent.h"
#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

/// The library's way to the desktop agent. Callable from any thread; nothing waits for the agent.
class XPCConnectionManagerProtocol {
 public:
  virtual ~XPCConnectionManagerProtocol() = default;

  virtual std::shared_ptr<XPCAPIVersioningHelperProtocol> apiVersioningHelper() const = 0;
  virtual std::shared_ptr<VendorAuthenticationHelperProtocol> vendorAuthenticationHelper() const = 0;
  virtual std::shared_ptr<XPCReleaseNotesHelperProtocol> releaseNotesHelper() const = 0;
  virtual std::shared_ptr<XPCReportingHelperProtocol> reportingHelper() const = 0;
  virtual std::shared_ptr<XPCEmailSharingHelperProtocol> emailSharingHelper() const = 0;
  virtual std::shared_ptr<CustomerIdentityHelperProtocol> customerIdentityHelper() const = 0;

  /// Completes on the reporting helper's queue, and like that helper may do so twice. A number that is no
  /// event is ignored, without completing. The event holds up the process's exit until it is written.
  virtual void reportUsageEvent(QuorvoUsageEvent event, XPCCompletion<> completion) = 0;

  /// Asks the agent for its version, gives it to the helpers, and completes on the manager's queue.
  /// From this call on, requests that need a minimum version wait for the answer.
  virtual void updateXPCAPIVersion(std::function<void(SemanticVersion)> completion) = 0;
};

/// Holds the helpers and the connector that they share. Make each of them with `std::make_shared`.
class XPCConnectionManager final : public XPCConnectionManagerProtocol,
                                   public std::enable_shared_from_this<XPCConnectionManager> {
 public:
  class Connector;
  class Helper;
  class APIVersioningHelper;
  class VendorAuthenticationHelper;
  class ReleaseNotesHelper;
  class ReportingHelper;
  class EmailSharingHelper;
  class CustomerIdentityHelper;
  class RecoveryURLsHelper;

  struct Helpers {
    std::shared_ptr<XPCAPIVersioningHelperProtocol> apiVersioningHelper;
    std::shared_ptr<VendorAuthenticationHelperProtocol> vendorAuthenticationHelper;
    std::shared_ptr<XPCReleaseNotesHelperProtocol> releaseNotesHelper;
    std::shared_ptr<XPCReportingHelperProtocol> reportingHelper;
    std::shared_ptr<XPCEmailSharingHelperProtocol> emailSharingHelper;
    std::shared_ptr<CustomerIdentityHelperProtocol> customerIdentityHelper;
  };

  /// Whoever builds it then gives the connector to each of `helpers()`.
  XPCConnectionManager(std::shared_ptr<XPCConnectorProtocol> xpcConnector, DispatchWorker dispatchWorker,
                       std::shared_ptr<CategorizedLoggerProtocol> log, Helpers helpers);

  std::shared_ptr<XPCAPIVersioningHelperProtocol> apiVersioningHelper() const override;
  std::shared_ptr<VendorAuthenticationHelperProtocol> vendorAuthenticationHelper() const override;
  std::shared_ptr<XPCReleaseNotesHelperProtocol> releaseNotesHelper() const override;
  std::shared_ptr<XPCReportingHelperProtocol> reportingHelper() const override;
  std::shared_ptr<XPCEmailSharingHelperProtocol> emailSharingHelper() const override;
  std::shared_ptr<CustomerIdentityHelperProtocol> customerIdentityHelper() const override;
  std::array<std::shared_ptr<XPCConnectionManagerHelperProtocol>, 6> helpers() const;

  SemanticVersion xpcAPIVersion() const;
  /// Also gives it to every helper.
  void setXPCAPIVersion(SemanticVersion version);

  void reportUsageEvent(QuorvoUsageEvent event, XPCCompletion<> completion) override;
  void updateXPCAPIVersion(std::function<void(SemanticVersion)> completion) override;

 private:
  struct MutableState {
    SemanticVersion xpcAPIVersion;
    std::shared_ptr<XPCConnectorProtocol> xpcConnector;
  };

  Atomic<MutableState> mutableState_;
  const DispatchWorker dispatchWorker_;
  const std::shared_ptr<CategorizedLoggerProtocol> log_;
  const Helpers helpers_;
};

}  // namespace quorvo
