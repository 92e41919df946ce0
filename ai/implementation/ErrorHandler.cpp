#include "ai/implementation/ErrorHandler.h"

#include "platform/base/Subscription.h"

namespace quorvo {
namespace {

const char* infixOf(QuorvoAIError::ErrorCode code) {
  using enum QuorvoAIError::ErrorCode;
  switch (code) {
    case rateLimit: return "rate_limit";
    case insufficientCredits: return "insufficient_credits";
    case modelNotAllowed: return "model_not_allowed";
    case general: break;
  }
  return "general";
}

}  // namespace

ErrorHandler::ErrorHandler(ErrorHandlingMode mode, std::shared_ptr<QuorvoAIErrorPresenterProtocol> presenter,
                           std::shared_ptr<QuorvoAILocalizationProtocol> localizer,
                           std::shared_ptr<QuorvoErrorMetricsService> errorMetricsService)
    : presenter_(std::move(presenter)),
      mode_(mode),
      localizer_(std::move(localizer)),
      errorMetricsService_(std::move(errorMetricsService)) {}

Task<> ErrorHandler::handle(AnyError error) {
  const auto* convertible = error.as<QuorvoAIErrorConvertible>();
  if (!convertible) {
    report(*error);
    error.raise();
  }
  QuorvoAIError converted = convertible->asQuorvoAIError();
  localize(converted);
  report(converted);
  if (mode_ == ErrorHandlingMode::autoPresent) co_await presentUnlessOnScreen(converted);
  throw QuorvoAIError(converted);
}

void ErrorHandler::localize(QuorvoAIError& error) const {
  std::string stem = std::string("quorvo_ai_error_") + infixOf(error.code());
  std::string description = localizer_->localizedString(stem + "_description");
  std::string failureReason = localizer_->localizedString(stem + "_failure_reason");
  std::string recoverySuggestion = localizer_->localizedString(stem + "_recovery_suggestion");
  std::string recoveryOption = localizer_->localizedString(stem + "_recovery_option");
  std::string closeOption = localizer_->localizedString("Close");
  error.updateLocalizedStrings(description, failureReason, recoverySuggestion, recoveryOption, closeOption);
}

void ErrorHandler::report(const platform::Error& error) const {
  if (errorMetricsService_)
    errorMetricsService_->sendError(error.errorCode(), error.localizedDescription(), error.errorUserInfo());
}

Task<> ErrorHandler::presentUnlessOnScreen(QuorvoAIError error) {
  if (std::lock_guard lock(presentingErrorCodesLock_); !presentingErrorCodes_.insert(error.code()).second)
    co_return;
  platform::Subscription onScreen([this, code = error.code()] {
    std::lock_guard lock(presentingErrorCodesLock_);
    presentingErrorCodes_.erase(code);
  });
  co_await presenter_->present(std::move(error));
}

}  // namespace quorvo
