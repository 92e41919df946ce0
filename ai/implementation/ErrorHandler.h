#pragma once

#include <atomic>
#include <mutex>
#include <set>

#include "ai/implementation/QuorvoAIErrorPresenterProtocol.h"
#include "ai/implementation/QuorvoAILocalization.h"
#include "ai/implementation/QuorvoErrorMetricsService.h"
#include "ai/model/AIConfiguration.h"

namespace quorvo {

class ErrorHandlerProtocol {
 public:
  virtual ~ErrorHandlerProtocol() = default;

  /// Ends by throwing the error that the caller of the AI layer is to get.
  virtual Task<> handle(AnyError error) = 0;
  virtual void set(ErrorHandlingMode mode) = 0;
};

/// Where every failed AI call passes. An error that converts to `QuorvoAIError` gets its texts, is reported,
/// and in the mode `autoPresent` is shown, unless one of its code is on screen. Any other is only reported.
/// Callable from any thread. It must outlive its calls.
class ErrorHandler final : public ErrorHandlerProtocol {
 public:
  /// Without a metrics service nothing is reported.
  ErrorHandler(ErrorHandlingMode mode, std::shared_ptr<QuorvoAIErrorPresenterProtocol> presenter,
               std::shared_ptr<QuorvoAILocalizationProtocol> localizer,
               std::shared_ptr<QuorvoErrorMetricsService> errorMetricsService);

  void set(ErrorHandlingMode mode) override { mode_ = mode; }
  Task<> handle(AnyError error) override;

 private:
  void localize(QuorvoAIError& error) const;
  void report(const platform::Error& error) const;
  Task<> presentUnlessOnScreen(QuorvoAIError error);

  const std::shared_ptr<QuorvoAIErrorPresenterProtocol> presenter_;
  std::atomic<ErrorHandlingMode> mode_;
  const std::shared_ptr<QuorvoAILocalizationProtocol> localizer_;
  const std::shared_ptr<QuorvoErrorMetricsService> errorMetricsService_;
  std::mutex presentingErrorCodesLock_;
  std::set<QuorvoAIError::ErrorCode> presentingErrorCodes_;
};

}  // namespace quorvo
