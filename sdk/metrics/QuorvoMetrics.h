#pragma once

#include "metrics-core/BackendListService.h"
#include "sdk/metrics/QuorvoMetricsService.h"

namespace quorvo {

/// The library's entry to the pipeline.
class QuorvoMetrics final : public QuorvoMetricsService {
 public:
  explicit QuorvoMetrics(std::shared_ptr<BackendListService<QuorvoMetricsEvent>> metricsService)
      : metricsService_(std::move(metricsService)) {}

  void send(std::vector<QuorvoMetricsEvent> events) override {
    if (!events.empty()) metricsService_->send(events);
  }

 private:
  const std::shared_ptr<BackendListService<QuorvoMetricsEvent>> metricsService_;
};

}  // namespace quorvo
