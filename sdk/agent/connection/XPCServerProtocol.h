#pragma once

#include <functional>

#include "platform/xpc/XPCDictionary.h"

// The agent's interface, by topic, and the library's own. A message ends in its callback, on the
// connection's thread, or else in the error handler of the proxy that it was sent through.
namespace quorvo {

/// A callback whose reply may carry the agent's error, which then outweighs its values.
template <class... Values>
using XPCCallback = std::function<void(Values..., std::optional<AnyError> error)>;

class XPCServerConnectionChecker {
 public:
  virtual ~XPCServerConnectionChecker() = default;
  virtual void checkConnectionWithCallback(std::function<void(bool connected)> callback) = 0;
};

class XPCServerAPIVersioning {
 public:
  virtual ~XPCServerAPIVersioning() = default;
  virtual void xpcAPIVersionWithCallback(XPCCallback<std::optional<std::string>> callback) = 0;
};

class XPCServerVendorAuthentication {
 public:
  virtual ~XPCServerVendorAuthentication() = default;
  virtual void provideAuthCodeWithClientID(std::string clientID, std::vector<std::string> scope,
                                           XPCCallback<std::optional<std::string>> callback) = 0;
};

class XPCServerReleaseNotes {
 public:
  virtual ~XPCServerReleaseNotes() = default;
  virtual void shouldShowReleaseNotesForAppWithCallback(XPCCallback<bool> callback) = 0;
  virtual void showReleaseNotesForAppWithCallback(XPCCallback<> callback) = 0;
};

class XPCServerReporting {
 public:
  using EventInfo = std::vector<std::pair<std::string, platform::BusValue>>;

  virtual ~XPCServerReporting() = default;
  /// It has no reply.
  virtual void reportUsageEvent(std::string event, std::optional<EventInfo> eventInfo) = 0;
};

class XPCServerEmailSharing {
 public:
  virtual ~XPCServerEmailSharing() = default;
  virtual void fetchAskingPermissionStatus(
      std::function<void(bool mayAsk, std::optional<std::string> email)> callback) = 0;
  virtual void showEmailSharingRequestForAppWithCallback(
      XPCCallback<std::optional<std::int64_t>> callback) = 0;
};

class XPCServerRecoveryURLs {
 public:
  virtual ~XPCServerRecoveryURLs() = default;
  virtual void fetchRecoveryURLs(XPCCallback<std::optional<platform::XPCTextTable>> callback) = 0;
};

class XPCServerCustomerIdentity {
 public:
  virtual ~XPCServerCustomerIdentity() = default;
  virtual void fetchCustomerIdentityWithCallback(
      XPCCallback<std::optional<platform::XPCTextTable>> callback) = 0;
};

class XPCServerProtocol : public XPCServerConnectionChecker,
                          public XPCServerAPIVersioning,
                          public XPCServerVendorAuthentication,
                          public XPCServerReleaseNotes,
                          public XPCServerReporting,
                          public XPCServerEmailSharing,
                          public XPCServerRecoveryURLs,
                          public XPCServerCustomerIdentity {};

/// What the library exports: nothing, so the connection refuses every call of the agent's.
class XPCClientProtocol {
 public:
  virtual ~XPCClientProtocol() = default;
};

class XPCClient final : public XPCClientProtocol {};

}  // namespace quorvo
