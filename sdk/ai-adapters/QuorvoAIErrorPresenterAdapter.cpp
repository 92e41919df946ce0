#include "sdk/ai-adapters/QuorvoAIErrorPresenterAdapter.h"

#include "platform/dispatch/Continuation.h"
#include "platform/dispatch/Job.h"

namespace quorvo {
namespace {

constexpr std::int64_t firstButton = 0;

RecoveryUrlKey pageKindOf(QuorvoAIError::ErrorCode code) {
  using enum QuorvoAIError::ErrorCode;
  switch (code) {
    case rateLimit: return RecoveryUrlKey::rateLimits;
    case insufficientCredits: return RecoveryUrlKey::account;
    case general:
    case modelNotAllowed: break;
  }
  return RecoveryUrlKey::support;
}

}  // namespace

Task<> QuorvoAIErrorPresenterAdapter::present(QuorvoAIError error) {
  auto presentable =
      std::make_shared<QuorvoAIErrorPresentable>(co_await preparePresantableAIError(std::move(error)));
  // As a job, it starts from a later turn of the main queue even when this is the main thread.
  co_await platform::spawn(uiProvider_->presentAlert(presentable), platform::DispatchQueue::main()).value();
}

Task<QuorvoAIErrorPresentable> QuorvoAIErrorPresenterAdapter::preparePresantableAIError(QuorvoAIError error) {
  if (error.recoveryURL()) co_return {{{firstButton, *error.recoveryURL()}}, error};

  RecoveryURLs pages =
      co_await platform::withContinuation<RecoveryURLs>([this](platform::Continuation<RecoveryURLs> caller) {
        recoveryURLsProvider_->recoveryURLs([caller](RecoveryURLs urls) { caller.resume(std::move(urls)); });
      });
  auto page = pages.find(pageKindOf(error.code()));
  if (page == pages.end()) co_return {{}, error};
  co_return {{{firstButton, page->second}}, error};
}

}  // namespace quorvo
