#pragma once

#include "metrics-core/MetricsBackend.h"
#include "sdk/metrics/console/ConsoleLoggable.h"
#include "sdk/metrics/console/ConsoleService.h"

namespace quorvo {

/// Prints each line on the caller's thread.
class ConsoleMetricsBackend final : public MetricsBackend<ConsoleLoggable> {
 public:
  explicit ConsoleMetricsBackend(std::shared_ptr<ConsoleService> consoleService)
      : consoleService_(std::move(consoleService)) {}

  using MetricsBackend::process;
  void process(const std::vector<ConsoleLoggable>& lines) override {
    for (const ConsoleLoggable& line : lines) consoleService_->print({"[METRIC] " + line.message});
  }

 private:
  std::shared_ptr<ConsoleService> consoleService_;
};

}  // namespace quorvo
