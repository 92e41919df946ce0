#pragma once

#include <memory>

#include "ai/implementation/QuorvoErrorMetricsService.h"
#include "sdk/metrics/QuorvoMetricsService.h"

namespace quorvo {

/// Turns each AI error into one event, of its code and user info. Callable from any thread.
class QuorvoAIErrorMetricsAdapter final : public QuorvoErrorMetricsService {
 public:
  explicit QuorvoAIErrorMetricsAdapter(std::shared_ptr<QuorvoMetricsService> metricsService)
      : metricsService_(std::move(metricsService)) {}

  void sendError(std::int64_t code, std::optional<std::string> description,
                 std::optional<platform::UserInfo> userInfo) override;

 private:
  const std::shared_ptr<QuorvoMetricsService> metricsService_;
};

}  // namespace quorvo
