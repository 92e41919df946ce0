#pragma once

#include "platform/xpc/XPCConnection.h"
#include "sdk/agent/connection/XPCServerProtocol.h"

namespace quorvo {

/// The agent's interface as messages on a connection: the one place that knows their names and keys.
/// A message outlives the proxy that sent it.
class XPCServerProxy final : public XPCServerProtocol {
 public:
  XPCServerProxy(std::shared_ptr<platform::XPCConnection> connection,
                 platform::XPCConnection::ErrorHandler errorHandler)
      : connection_(std::move(connection)), errorHandler_(std::move(errorHandler)) {}

  void checkConnectionWithCallback(std::function<void(bool)> callback) override;
  void xpcAPIVersionWithCallback(XPCCallback<std::optional<std::string>> callback) override;
  void provideAuthCodeWithClientID(std::string clientID, std::vector<std::string> scope,
                                   XPCCallback<std::optional<std::string>> callback) override;
  void shouldShowReleaseNotesForAppWithCallback(XPCCallback<bool> callback) override;
  void showReleaseNotesForAppWithCallback(XPCCallback<> callback) override;
  void reportUsageEvent(std::string event, std::optional<EventInfo> eventInfo) override;
  void fetchAskingPermissionStatus(std::function<void(bool, std::optional<std::string>)> callback) override;
  void showEmailSharingRequestForAppWithCallback(XPCCallback<std::optional<std::int64_t>> callback) override;
  void fetchRecoveryURLs(XPCCallback<std::optional<platform::XPCTextTable>> callback) override;
  void fetchCustomerIdentityWithCallback(
      XPCCallback<std::optional<platform::XPCTextTable>> callback) override;

 private:
  void call(std::string method, platform::XPCConnection::Arguments arguments,
            platform::XPCConnection::ReplyHandler onReply);

  const std::shared_ptr<platform::XPCConnection> connection_;
  const platform::XPCConnection::ErrorHandler errorHandler_;
};

}  // namespace quorvo
