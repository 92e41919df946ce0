#pragma once

#include "ai/implementation/CreditsCache.h"
#include "ai/implementation/ErrorHandler.h"
#include "platform/dispatch/ThreadPool.h"

namespace quorvo {

/// The failure path of the six API wrappers. Immutable, so callable from any thread.
class WrappingErrorProtocol {
 public:
  WrappingErrorProtocol(std::shared_ptr<ErrorHandlerProtocol> errorHandler,
                        std::shared_ptr<CreditsCache> creditsCache = nullptr)
      : errorHandler_(std::move(errorHandler)), creditsCache_(std::move(creditsCache)) {}

  const std::shared_ptr<ErrorHandlerProtocol>& errorHandler() const { return errorHandler_; }
  /// The cache to empty when a failure means that the credits are exhausted; may be null.
  const std::shared_ptr<CreditsCache>& creditsCache() const { return creditsCache_; }

  Task<> invalidateCreditsCacheIfNeeded(AnyError error) const;

 protected:
  /// A call on `callee`, with its failure sent down the path. The task holds all it needs, so that the
  /// wrapper, which is usually a temporary, may be gone before it is awaited.
  template <class T>
  Task<T> routed(std::shared_ptr<const void> callee, Task<T> call) const {
    return route(*this, std::move(callee), std::move(call));
  }

 private:
  template <class T>
  static Task<T> route(WrappingErrorProtocol path, std::shared_ptr<const void> /*callee*/, Task<T> call) {
    // Without the pool and the timer neither the call nor its failure path could end.
    if (auto refusal = platform::startLastingThreads()) throw *refusal;
    platform::Outcome<T> outcome = co_await platform::outcomeOf(std::move(call));
    if (!outcome) {
      co_await path.invalidateCreditsCacheIfNeeded(outcome.error());
      co_await path.errorHandler_->handle(outcome.error());
    }
    co_return platform::valueOrThrow(std::move(outcome));
  }

  std::shared_ptr<ErrorHandlerProtocol> errorHandler_;
  std::shared_ptr<CreditsCache> creditsCache_;
};

}  // namespace quorvo
