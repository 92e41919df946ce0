#include "sdk/metrics/QuorvoMetricsServiceFactory.h"

#include <fmt/format.h>

#include "metrics-core/retry/RetryMetricsBackend.h"
#include "sdk/metrics/console/ConsoleMetricsBackend.h"
#include "sdk/metrics/datahub/DefaultDatahubService.h"
#include "sdk/metrics/datahub/QuorvoDatahubEventConverter.h"

namespace quorvo {

using std::make_shared;

void QuorvoMetricsServiceFactory::registerBackends(BackendListService<QuorvoMetricsEvent>& service) {
  registerDatahub(service);
  registerConsole(service);
}

void QuorvoMetricsServiceFactory::registerDatahub(BackendListService<QuorvoMetricsEvent>& service) const {
  auto datahub = make_shared<DefaultDatahubService>(platform::URLSession::shared(), statisticsURL_);
  auto backend = make_shared<RetryMetricsBackend<DatahubEvent>>(
      make_shared<DatahubMetricsBackend>(std::move(datahub)), RetryMetricsBackendConfig::default_());
  auto metadata = make_shared<CompositeMetadataProvider>(CompositeMetadataProvider::Providers{
      make_shared<HealthMetricsBundleIDProvider>(),
      make_shared<HealthMetricsProcessIDProvider>(),
      make_shared<HealthMetricsSystemVersionProvider>(),
      make_shared<HealthMetricsLibVersionProvider>(),
  });
  service.add(std::move(backend), make_shared<QuorvoDatahubEventConverter>(std::move(metadata)));
}

void QuorvoMetricsServiceFactory::registerConsole(BackendListService<QuorvoMetricsEvent>& service) {
  auto console =
      make_shared<DefaultConsoleService>([weak = weak_from_this()](const ConsoleService::Items& items) {
        std::vector<std::string> texts;
        for (const auto& item : items) texts.push_back(platform::describe(item));
        if (auto self = weak.lock()) self->logger_->info(fmt::to_string(fmt::join(texts, " ")));
      });
  service.add(make_shared<ConsoleMetricsBackend>(std::move(console)),
              make_shared<QuorvoConsoleLoggableConverter>());
}

}  // namespace quorvo
