#pragma once

#include <expected>
#include <functional>
#include <typeinfo>

#include "platform/base/Error.h"
#include "sdk/foundation/SemanticVersion.h"

namespace quorvo {

/// The one error of every call to the desktop agent.
class XPCError : public platform::TypedError<XPCError> {
 public:
  enum class ErrorCode : std::int64_t {
    emptyConnector = 1801,
    unknownRemoteObjectProxyType = 1802,
    remoteObjectProxyError = 1803,
    serviceRespondedWithError = 1804,
    timeout = 1806,
    unsupportedXPCServiceVersion = 1809,
    deprecatedXPCServiceVersion = 1810,
    unknown = 1812,
  };

  /// The agent's own codes that the library knows.
  enum class RemoteErrorCode : std::int64_t { general = -412003, derivedError = -412000 };

  /// Nothing for a number that is no code.
  static std::optional<ErrorCode> makeErrorCode(std::int64_t rawValue);
  static std::optional<RemoteErrorCode> makeRemoteErrorCode(std::int64_t rawValue);

  static const std::string& errorDomain();

  /// The two codes about versions need both versions; the others carry none.
  XPCError(ErrorCode code, const std::type_info& remoteObjectProxyType,
           std::optional<RemoteErrorCode> remoteErrorCode = std::nullopt,
           std::optional<AnyError> underlyingError = std::nullopt,
           std::optional<SemanticVersion> currentXPCAPIVersion = std::nullopt,
           std::optional<SemanticVersion> requiredXPCAPIVersion = std::nullopt);

  /// From the error that the agent answered with.
  XPCError(const AnyError& remoteError, const std::type_info& remoteObjectProxyType);

  ErrorCode code() const { return static_cast<ErrorCode>(errorCode()); }
  /// The member interface that the call asked for, or the class of the proxy that it used.
  const std::type_info& remoteObjectProxyType() const { return *remoteObjectProxyType_; }
  const std::optional<RemoteErrorCode>& remoteErrorCode() const { return remoteErrorCode_; }
  const std::optional<AnyError>& underlyingError() const { return underlyingError_; }
  const std::optional<SemanticVersion>& currentXPCAPIVersion() const { return currentXPCAPIVersion_; }
  const std::optional<SemanticVersion>& requiredXPCAPIVersion() const { return requiredXPCAPIVersion_; }

  std::string errorDescription() const;
  std::optional<std::string> failureReason() const;
  std::optional<std::string> recoverySuggestion() const;
  std::optional<std::string> helpAnchor() const { return std::nullopt; }

  /// Field by field.
  std::string description() const override;

  bool operator==(const XPCError& other) const;

 private:
  const std::type_info* remoteObjectProxyType_;
  std::optional<RemoteErrorCode> remoteErrorCode_;
  std::optional<AnyError> underlyingError_;
  std::optional<SemanticVersion> currentXPCAPIVersion_;
  std::optional<SemanticVersion> requiredXPCAPIVersion_;
};

template <class T = void>
using XPCResult = std::expected<T, XPCError>;

template <class T = void>
using XPCCompletion = std::function<void(XPCResult<T>)>;

}  // namespace quorvo
