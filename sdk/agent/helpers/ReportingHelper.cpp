#include "sdk/agent/helpers/Completions.h"
#include "sdk/agent/helpers/Helpers.h"

namespace quorvo {

void XPCConnectionManager::ReportingHelper::reportUsageEvent(UsageEventKind kind,
                                                             XPCCompletion<> completion) {
  auto agent = remoteProxy<XPCServerReporting>(failingWithProxyError(completion));
  if (!agent) return;
  agent->reportUsageEvent(std::string(rawValue(kind)), std::nullopt);
  completion({});
}

}  // namespace quorvo
