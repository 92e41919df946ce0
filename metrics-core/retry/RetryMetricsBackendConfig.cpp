#include "metrics-core/retry/RetryMetricsBackendConfig.h"

#include <cmath>

namespace quorvo {

Seconds RetryMetricsBackendConfig::delayBefore(std::int64_t attempt) const {
  double factor = useExponentialBackoff ? std::exp2(static_cast<double>(attempt - 1)) : 1;
  return Seconds(std::trunc(retryDelay.count() * factor * 1000) / 1000);
}

}  // namespace quorvo
