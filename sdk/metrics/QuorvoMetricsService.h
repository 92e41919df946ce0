#pragma once

#include <vector>

#include "sdk/metrics/QuorvoMetricsEvent.h"

namespace quorvo {

/// Takes events for delivery. It neither waits for that nor reports a failure.
class QuorvoMetricsService {
 public:
  virtual ~QuorvoMetricsService() = default;

  virtual void send(std::vector<QuorvoMetricsEvent> events) = 0;
};

}  // namespace quorvo
