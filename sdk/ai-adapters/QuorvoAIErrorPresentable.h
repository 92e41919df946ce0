#pragma once

#include "ai/model/QuorvoAIError.h"
#include "sdk/ui/PresentableError.h"

namespace quorvo {

/// An AI error, with its domain, code and texts, and the page that the alert's first button leads to.
class QuorvoAIErrorPresentable final
    : public platform::TypedError<QuorvoAIErrorPresentable, PresentableError> {
 public:
  QuorvoAIErrorPresentable(RecoveryURLs recoveryOptionIndexURLs, QuorvoAIError underlyingError)
      : TypedError(underlyingError.errorDomain(), underlyingError.errorCode(),
                   underlyingError.errorUserInfo()),
        recoveryOptionIndexURLs_(std::move(recoveryOptionIndexURLs)),
        underlyingError_(std::move(underlyingError)) {}

  const RecoveryURLs& recoveryOptionIndexURLs() const override { return recoveryOptionIndexURLs_; }
  const QuorvoAIError& underlyingError() const { return underlyingError_; }
  bool omitPresentation() const override { return false; }

 private:
  RecoveryURLs recoveryOptionIndexURLs_;
  QuorvoAIError underlyingError_;
};

}  // namespace quorvo
