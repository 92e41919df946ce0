/*
 * Sends each error on at once as a batch of one event. The code travels as decimal text, 12 as
 * "12", the description is left out, and absent user info becomes an empty one.
 */
#include "sdk/metrics/QuorvoAIErrorMetricsAdapter.h"

namespace quorvo {

void QuorvoAIErrorMetricsAdapter::sendError(std::int64_t code, std::optional<std::string> /*description*/,
                                            std::optional<platform::UserInfo> userInfo) {
  std::vector<QuorvoMetricsEvent> events;
  events.push_back(
      QuorvoMetricsEvent::aiError(std::to_string(code), std::move(userInfo).value_or(platform::UserInfo())));
  metricsService_->send(std::move(events));
}

}  // namespace quorvo
