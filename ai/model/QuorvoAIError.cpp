/*
 * Builds the AI error and keeps its texts in the user info, where the getters look them up by key.
 * Construction stores the underlying error alone, and each later update builds the whole map anew.
 */
#include "ai/model/QuorvoAIError.h"

#include <utility>

namespace quorvo {

// Relies on the codes being contiguous from 0: 3 gives `modelNotAllowed`, while 4 and -1 give
// nothing. A code added after the last one must also become the upper bound here.
std::optional<QuorvoAIError::ErrorCode> QuorvoAIError::errorCodeFrom(std::int64_t rawValue) {
  auto code = static_cast<ErrorCode>(rawValue);
  if (code < ErrorCode::general || code > ErrorCode::modelNotAllowed) return std::nullopt;
  return code;
}

QuorvoAIError::QuorvoAIError(ErrorCode code, std::optional<AnyError> underlyingError,
                             std::optional<URL> recoveryURL)
    : TypedError(domain, std::to_underlying(code)),
      recoveryURL_(std::move(recoveryURL)),
      underlyingError_(std::move(underlyingError)) {
  // Even without texts this call is needed, as it puts the underlying error into the user info.
  updateLocalizedStrings({}, {}, {}, {}, {});
}

QuorvoAIError::Text QuorvoAIError::errorDescription() const {
  return userInfoValue<std::string>(platform::NSLocalizedDescriptionKey);
}

QuorvoAIError::Text QuorvoAIError::failureReason() const {
  return userInfoValue<std::string>(platform::NSLocalizedFailureReasonErrorKey);
}

QuorvoAIError::Text QuorvoAIError::recoverySuggestion() const {
  return userInfoValue<std::string>(platform::NSLocalizedRecoverySuggestionErrorKey);
}

void QuorvoAIError::updateLocalizedStrings(Text description, Text failureReason, Text recoverySuggestion,
                                           Text recoveryOption, Text closeOption) {
  platform::UserInfo userInfo;
  if (description) userInfo[platform::NSLocalizedDescriptionKey] = *description;
  if (failureReason) userInfo[platform::NSLocalizedFailureReasonErrorKey] = *failureReason;
  if (recoverySuggestion) userInfo[platform::NSLocalizedRecoverySuggestionErrorKey] = *recoverySuggestion;
  // The recovery button comes first and the close button second; one without the other is dropped.
  if (recoveryOption && closeOption)
    userInfo[platform::NSLocalizedRecoveryOptionsErrorKey] = std::vector{*recoveryOption, *closeOption};
  if (underlyingError_) userInfo[platform::NSUnderlyingErrorKey] = *underlyingError_;
  setUserInfo(std::move(userInfo));
}

}  // namespace quorvo
