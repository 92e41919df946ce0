#include "sdk/metrics/datahub/DatahubMetricsBackend.h"

#include "platform/dispatch/Job.h"

namespace quorvo {

void DatahubMetricsBackend::process(const std::vector<DatahubEvent>& records) {
  // `send` is called here and awaited later, so that its hold on the exit begins before the caller's ends.
  for (const DatahubEvent& record : records)
    platform::spawn([service = datahubService_, delivery = datahubService_->send(record)] mutable -> Task<> {
      co_await delivery;
    });
}

}  // namespace quorvo
