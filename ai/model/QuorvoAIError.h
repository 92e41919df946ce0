#pragma once

#include "platform/base/Error.h"

namespace quorvo {

/// The one error that the AI layer hands to its callers. It has no texts until the error handler gives them.
class QuorvoAIError : public platform::TypedError<QuorvoAIError> {
 public:
  enum class ErrorCode : std::int64_t { general, rateLimit, insufficientCredits, modelNotAllowed };
  using Text = std::optional<std::string>;

  static constexpr char domain[] = "com.dunmir.quorvo.ai.error";

  static std::optional<ErrorCode> errorCodeFrom(std::int64_t rawValue);

  explicit QuorvoAIError(ErrorCode code) : QuorvoAIError(code, std::nullopt, std::nullopt) {}
  QuorvoAIError(ErrorCode code, std::optional<AnyError> underlyingError, std::optional<URL> recoveryURL);

  ErrorCode code() const { return static_cast<ErrorCode>(errorCode()); }
  /// A page that helps the user recover. It is no part of the user info.
  const std::optional<URL>& recoveryURL() const { return recoveryURL_; }

  Text errorDescription() const;
  Text failureReason() const;
  Text recoverySuggestion() const;

  /// Replaces all five texts. The two buttons are offered together or not at all.
  void updateLocalizedStrings(Text description, Text failureReason, Text recoverySuggestion,
                              Text recoveryOption, Text closeOption);

  /// By code alone.
  bool operator==(const QuorvoAIError& other) const { return code() == other.code(); }

 private:
  std::optional<URL> recoveryURL_;
  std::optional<AnyError> underlyingError_;
};

/// An error of another layer that can turn itself into an AI error: `error.as<QuorvoAIErrorConvertible>()`.
class QuorvoAIErrorConvertible {
 public:
  virtual ~QuorvoAIErrorConvertible() = default;

  /// May throw.
  virtual QuorvoAIError asQuorvoAIError() const = 0;
};

}  // namespace quorvo
