#pragma once

#include "metrics-core/MetricsBackend.h"
#include "platform/dispatch/Task.h"
#include "sdk/metrics/datahub/DatahubEvent.h"

namespace quorvo {

/// Sends each record in a job of its own and forgets it, so it never rejects a batch.
/// Callable from any thread.
class DatahubMetricsBackend final : public MetricsBackend<DatahubEvent> {
 public:
  class DatahubService {
   public:
    virtual ~DatahubService() = default;

    virtual Task<> send(DatahubEvent event) = 0;
  };

  explicit DatahubMetricsBackend(std::shared_ptr<DatahubService> datahubService)
      : datahubService_(std::move(datahubService)) {}

  using MetricsBackend::process;
  void process(const std::vector<DatahubEvent>& records) override;

 private:
  std::shared_ptr<DatahubService> datahubService_;
};

}  // namespace quorvo
