/*
 * Builds the error that agent calls fail with, and its texts. One table gives each code its name
 * and description and also decides which numbers count as codes. The main constructor stores the
 * details and then fills the user info from the same text methods that callers use. An error that
 * the agent answered with is wrapped as `serviceRespondedWithError` and kept as the underlying
 * error.
 */
#include "sdk/agent/XPCError.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/Immortal.h"
#include "platform/base/TypeName.h"
#include "sdk/foundation/Errors.h"

namespace quorvo {
namespace {

using enum XPCError::ErrorCode;

struct CodeTexts {
  XPCError::ErrorCode code;
  std::string_view name;
  /// Its placeholders are the required version and the current one.
  std::string_view description;
};

// A new enumerator needs a row here, or `makeErrorCode` rejects its number and its texts become
// those of `unknown`. The row of `unknown` must stay: `textsOf` falls back on it and would call
// itself without end if it were gone.
constexpr CodeTexts codes[] = {
    {emptyConnector, "emptyConnector", "Connector is not set."},
    {unknownRemoteObjectProxyType, "unknownRemoteObjectProxyType", "Unknown remote object proxy type."},
    {remoteObjectProxyError, "remoteObjectProxyError", "Remote object proxy error."},
    {serviceRespondedWithError, "serviceRespondedWithError", "XPC service returned an error."},
    {timeout, "timeout", "XPC connection timeout."},
    {unsupportedXPCServiceVersion, "unsupportedXPCServiceVersion",
     "XPC service doesn't support this API yet. This call requires API version {} or higher, but current "
     "version is {}."},
    {deprecatedXPCServiceVersion, "deprecatedXPCServiceVersion",
     "XPC doesn't support this API. This call requires API version {} or less, but current version is {}."},
    {unknown, "unknown", "An unknown error happened."},
};

const CodeTexts& textsOf(XPCError::ErrorCode code) {
  const CodeTexts* texts = std::ranges::find(codes, code, &CodeTexts::code);
  return texts == std::end(codes) ? textsOf(unknown) : *texts;
}

std::string textOf(const std::optional<SemanticVersion>& version) {
  return version ? version->versionString() : "nil";
}

std::string_view textOf(const std::optional<XPCError::RemoteErrorCode>& code) {
  if (!code) return "nil";
  // With nil handled above, whatever is not `general` is taken for `derivedError`. A third remote
  // code would need a branch of its own.
  return code == XPCError::RemoteErrorCode::general ? "general" : "derivedError";
}

}  // namespace

std::optional<XPCError::ErrorCode> XPCError::makeErrorCode(std::int64_t rawValue) {
  auto code = static_cast<ErrorCode>(rawValue);
  // The fallback row gives a wrong number away. 1805 has no row, so `textsOf` returns the one for
  // 1812; the codes differ and the result is nullopt. 1812 finds its own row and is accepted.
  return textsOf(code).code == code ? std::optional(code) : std::nullopt;
}

std::optional<XPCError::RemoteErrorCode> XPCError::makeRemoteErrorCode(std::int64_t rawValue) {
  auto code = static_cast<RemoteErrorCode>(rawValue);
  // The codes are two single values, not a range: -412001 lies between them and still gives
  // nullopt.
  if (code == RemoteErrorCode::general || code == RemoteErrorCode::derivedError) return code;
  return std::nullopt;
}

const std::string& XPCError::errorDomain() {
  static auto& domain = platform::immortal<std::string>(makeErrorDomain("xpc"));
  return domain;
}

// Keeps just the address of the type info. That needs no ownership, because the object a `typeid`
// expression refers to lives until the program ends.
XPCError::XPCError(ErrorCode code, const std::type_info& remoteObjectProxyType,
                   std::optional<RemoteErrorCode> remoteErrorCode, std::optional<AnyError> underlyingError,
                   std::optional<SemanticVersion> currentXPCAPIVersion,
                   std::optional<SemanticVersion> requiredXPCAPIVersion)
    : TypedError(errorDomain(), std::to_underlying(code)),
      remoteObjectProxyType_(&remoteObjectProxyType),
      remoteErrorCode_(remoteErrorCode),
      underlyingError_(std::move(underlyingError)),
      currentXPCAPIVersion_(currentXPCAPIVersion),
      requiredXPCAPIVersion_(requiredXPCAPIVersion) {
  using namespace platform;
  // Done in the body, not the initialiser list, because the texts read the code and the version
  // members, which must be set by then.
  UserInfo userInfo = {{NSLocalizedDescriptionKey, errorDescription()}};
  if (auto reason = failureReason()) userInfo.emplace(NSLocalizedFailureReasonErrorKey, *reason);
  if (auto suggestion = recoverySuggestion())
    userInfo.emplace(NSLocalizedRecoverySuggestionErrorKey, *suggestion);
  // The user info gets a new `Error` made from the underlying one, while the member keeps the
  // error as it was passed.
  if (underlyingError_) userInfo.emplace(NSUnderlyingErrorKey, AnyError(Error(**underlyingError_)));
  setUserInfo(std::move(userInfo));
}

// A remote number outside the two known codes leaves `remoteErrorCode` empty, but stays readable
// through the underlying error.
XPCError::XPCError(const AnyError& remoteError, const std::type_info& remoteObjectProxyType)
    : XPCError(serviceRespondedWithError, remoteObjectProxyType,
               makeRemoteErrorCode(remoteError->errorCode()), remoteError) {}

std::string XPCError::errorDescription() const {
  // The format comes from the table at run time, so the compiler can't check it against the
  // arguments. Their order is required version, then current; swapped, an agent at 2.0.0 would be
  // told that 2.0.0 is required. Descriptions without placeholders ignore both arguments.
  return fmt::format(fmt::runtime(textsOf(code()).description), textOf(requiredXPCAPIVersion_),
                     textOf(currentXPCAPIVersion_));
}

std::optional<std::string> XPCError::failureReason() const {
  if (code() == emptyConnector) return "A connector object is not set in the helper class.";
  if (code() != unknownRemoteObjectProxyType) return std::nullopt;
  return fmt::format("Attempt to cast remote object proxy to unsupported protocol: {}.",
                     platform::unqualifiedName(remoteObjectProxyType()));
}

std::optional<std::string> XPCError::recoverySuggestion() const {
  // An upgrade helps only when the agent is too old. With `deprecatedXPCServiceVersion` its
  // version is already above the limit, so nothing is suggested.
  if (code() != unsupportedXPCServiceVersion) return std::nullopt;
  return "Upgrade Quorvo to version " + textOf(requiredXPCAPIVersion_);
}

std::string XPCError::description() const {
  return fmt::format(
      "XPCError(code: {}, remoteObjectProxyType: {}, remoteErrorCode: {}, underlyingError: {}, "
      "currentXPCAPIVersion: {}, requiredXPCAPIVersion: {})",
      textsOf(code()).name, platform::unqualifiedName(remoteObjectProxyType()), textOf(remoteErrorCode_),
      underlyingError_ ? (*underlyingError_)->description() : "nil", textOf(currentXPCAPIVersion_),
      textOf(requiredXPCAPIVersion_));
}

bool XPCError::operator==(const XPCError& other) const {
  // Compares the type infos themselves, not their addresses, since one type may have several such
  // objects across shared libraries.
  return code() == other.code() && remoteObjectProxyType() == other.remoteObjectProxyType() &&
         remoteErrorCode_ == other.remoteErrorCode_ && underlyingError_ == other.underlyingError_ &&
         currentXPCAPIVersion_ == other.currentXPCAPIVersion_ &&
         requiredXPCAPIVersion_ == other.requiredXPCAPIVersion_;
}

}  // namespace quorvo
