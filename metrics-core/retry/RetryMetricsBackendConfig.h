#pragma once

#include <cstdint>

#include "platform/base/Date.h"

namespace quorvo {

struct RetryMetricsBackendConfig {
  /// The first attempt counts.
  std::int64_t maxRetryAttempts;
  Seconds retryDelay;
  bool useExponentialBackoff;

  static constexpr RetryMetricsBackendConfig default_() { return {3, Seconds(5), true}; }

  /// In whole milliseconds. With back-off, the second attempt already waits twice the base delay.
  Seconds delayBefore(std::int64_t attempt) const;
};

}  // namespace quorvo
