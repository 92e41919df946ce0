/*
 * Joins an error adapter to a timer-based service, which wraps a `QuorvoMetrics` over one shared
 * backend list. The constructor has the factory register its backends in that list before it runs
 * the timer's start job, so a finished chain is ready for errors.
 */
#pragma once

#include "platform/dispatch/Job.h"
#include "sdk/foundation/ServiceURLs.h"
#include "sdk/metrics/QuorvoAIErrorMetricsAdapter.h"
#include "sdk/metrics/QuorvoMetrics.h"
#include "sdk/metrics/QuorvoMetricsServiceFactory.h"
#include "sdk/metrics/TimerBasedMetricsService.h"

namespace quorvo::test {

/// The road of an AI error, from the adapter to the real backends.
struct MetricsChain {
  MetricsChain(const std::shared_ptr<CategorizedLoggerProtocol>& logger,
               std::shared_ptr<platform::Clock> clock)
      : factory(std::make_shared<QuorvoMetricsServiceFactory>(logger, ServiceURLs::read(*logger).statistics)),
        timer(std::make_shared<TimerBasedMetricsService>(std::make_shared<QuorvoMetrics>(list), logger,
                                                         std::move(clock))) {
    factory->registerBackends(*list);
    platform::runMainLoop(timer->start(Seconds(300)));
  }

  // Members are initialised in this order: the timer's service is built on `list`, and `adapter`
  // takes `timer`, so neither may move up.
  std::shared_ptr<BackendListService<QuorvoMetricsEvent>> list =
      std::make_shared<BackendListService<QuorvoMetricsEvent>>();
  std::shared_ptr<QuorvoMetricsServiceFactory> factory;
  std::shared_ptr<TimerBasedMetricsService> timer;
  QuorvoAIErrorMetricsAdapter adapter{timer};
};

}  // namespace quorvo::test
