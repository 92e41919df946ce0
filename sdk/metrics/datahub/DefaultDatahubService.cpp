#include "sdk/metrics/datahub/DefaultDatahubService.h"

#include <cmath>

#include "platform/json/Coding.h"
#include "sdk/metrics/Limits.h"

namespace quorvo {
namespace {

using HealthMetricsError = DefaultDatahubService::HealthMetricsError;
using platform::NSLocalizedDescriptionKey;

/// The service takes the two maps as strings that hold JSON.
Data bodyOf(const DatahubEvent& event) {
  if (!std::isfinite(event.timestamp)) throw HealthMetricsError::jsonIsNotValid();
  json::Encoder out;
  out.object([&] {
    out.member("event_type", event.eventType);
    out.member("timestamp", event.timestamp);
    out.member("attributes", json::encode(event.attributes));
    out.member("metadata", json::encode(event.metadata));
  });
  return Data(std::move(out).finish());
}

}  // namespace

HealthMetricsError::HealthMetricsError(Kind kind, platform::UserInfo userInfo)
    : TypedError("HealthMetricsError", std::to_underlying(kind), std::move(userInfo)) {}

HealthMetricsError HealthMetricsError::networkError(const AnyError& underlying) {
  return {Kind::networkError,
          {{NSLocalizedDescriptionKey, "Network error: " + underlying->localizedDescription()},
           {platform::NSUnderlyingErrorKey, underlying}}};
}

HealthMetricsError HealthMetricsError::jsonIsNotValid() {
  return {Kind::jsonIsNotValid, {{NSLocalizedDescriptionKey, "JSON is not valid"}}};
}

HealthMetricsError HealthMetricsError::unableCreateJSONString() {
  return {Kind::unableCreateJSONString,
          {{NSLocalizedDescriptionKey, "Unable to create JSON string from given dictionary"}}};
}

DefaultDatahubService::DefaultDatahubService(std::shared_ptr<platform::URLSession> urlSession,
                                             const URL& statisticsURL)
    : urlSession_(std::move(urlSession)),
      endpoint_(statisticsURL.appendingPathComponent("v2/inserts/desktop_health_metrics")) {}

Task<> DefaultDatahubService::post(DatahubEvent event, platform::ExitHold hold) const {
  if (!urlSession_) co_return;
  platform::URLRequest request{
      .url = endpoint_,
      .httpMethod = "POST",
      .headers = {{"Content-Type", "application/vnd.api+json"}},
      .httpBody = bodyOf(event),
      .timeoutInterval = Seconds(30),
      .cachePolicy = platform::URLRequest::CachePolicy::reloadIgnoringLocalCacheData,
  };
  co_await urlSession_->data(std::move(request), {.mostBytes = mostStatisticsAnswerBytes}, std::move(hold));
}

}  // namespace quorvo
