#pragma once

#include "metrics-core/BackendListService.h"
#include "sdk/foundation/logging/LoggerProtocols.h"
#include "sdk/metrics/QuorvoMetricsEvent.h"

namespace quorvo {

/// Knows where events go.
/// Make it with `std::make_shared` and keep it: console lines are logged only while it lives.
class QuorvoMetricsServiceFactory : public std::enable_shared_from_this<QuorvoMetricsServiceFactory> {
 public:
  QuorvoMetricsServiceFactory(std::shared_ptr<CategorizedLoggerProtocol> logger, URL statisticsURL)
      : logger_(std::move(logger)), statisticsURL_(std::move(statisticsURL)) {}

  /// Adds the statistics service, then the console.
  void registerBackends(BackendListService<QuorvoMetricsEvent>& service);

 private:
  void registerDatahub(BackendListService<QuorvoMetricsEvent>& service) const;
  void registerConsole(BackendListService<QuorvoMetricsEvent>& service);

  const std::shared_ptr<CategorizedLoggerProtocol> logger_;
  const URL statisticsURL_;
};

}  // namespace quorvo
