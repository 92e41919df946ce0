#pragma once

#include "platform/application/NotificationCenter.h"
#include "sdk/agent/helpers/Helper.h"

// The helpers. Their contracts stand with their interfaces, in XPCHelperProtocols.h.
namespace quorvo {

class XPCConnectionManager::APIVersioningHelper final : public Helper, public XPCAPIVersioningHelperProtocol {
 public:
  using Helper::Helper;

  void fetchXPCAPIVersion(std::function<void(SemanticVersion)> completion) override;
};

class XPCConnectionManager::VendorAuthenticationHelper final : public Helper,
                                                               public VendorAuthenticationHelperProtocol {
 public:
  using Helper::Helper;

  void requestAuthorizationCode(std::string clientID, XPCCompletion<std::string> completion) override;
};

class XPCConnectionManager::ReleaseNotesHelper final : public Helper, public XPCReleaseNotesHelperProtocol {
 public:
  /// The centre must outlive the helper.
  ReleaseNotesHelper(
      DispatchWorker dispatchWorker, std::shared_ptr<CategorizedLoggerProtocol> log,
      platform::NotificationCenter& notificationCenter = platform::NotificationCenter::default_());

  void showReleaseNotesIfNeeded(ShowReleaseNotes decision, XPCCompletion<> completion) override;
  void showReleaseNotes(XPCCompletion<> completion) override;

 private:
  void performShowRequest(XPCCompletion<> completion);
  void askWhetherDue(XPCCompletion<bool> completion);
  void watchActivation();
  void stopWatchingActivation();

  Atomic<std::optional<platform::Subscription>> appDidBecomeActiveObserver_;
  platform::NotificationCenter& notificationCenter_;
};

class XPCConnectionManager::ReportingHelper final : public Helper, public XPCReportingHelperProtocol {
 public:
  using Helper::Helper;

  void reportUsageEvent(UsageEventKind kind, XPCCompletion<> completion) override;
};

class XPCConnectionManager::EmailSharingHelper final : public Helper, public XPCEmailSharingHelperProtocol {
 public:
  using Helper::Helper;

  void askUserToShareEmail(XPCCompletion<QuorvoEmailSharingResponse> completion) override;

 private:
  void fetchPermission(XPCCompletion<bool> completion);
  void showRequest(XPCCompletion<QuorvoEmailSharingResponse> completion);
};

class XPCConnectionManager::CustomerIdentityHelper final : public Helper,
                                                           public CustomerIdentityHelperProtocol {
 public:
  using Helper::Helper;

  void fetchCustomerIdentity(XPCCompletion<QuorvoCustomerIdentity> completion) override;
};

class XPCConnectionManager::RecoveryURLsHelper final : public Helper, public XPCRecoveryURLsHelperProtocol {
 public:
  using Helper::Helper;

  void fetchRecoveryURLs(XPCCompletion<Table> completion) override;
};

}  // namespace quorvo
