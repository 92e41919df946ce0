#pragma once

#include <memory>
#include <vector>

#include "metrics-core/MetricsMessage.h"

namespace quorvo {

/// Where batches of messages go. It throws to reject a batch.
template <MetricsMessage M>
class MetricsBackend {
 public:
  using Message = M;

  virtual ~MetricsBackend() = default;

  virtual void process(const std::vector<Message>& messages) = 0;
  void process(const Message& message) { process(std::vector<Message>{message}); }
};

/// A backend of any type as a value. Copies share the backend.
template <MetricsMessage Message>
class AnyMetricsBackend final : public MetricsBackend<Message> {
 public:
  explicit AnyMetricsBackend(std::shared_ptr<MetricsBackend<Message>> backend)
      : backend_(std::move(backend)) {}

  using MetricsBackend<Message>::process;
  void process(const std::vector<Message>& messages) override { backend_->process(messages); }

 private:
  std::shared_ptr<MetricsBackend<Message>> backend_;
};

/// Runs a step whose failure must not travel up the pipeline. False if it failed.
template <class Step>
bool succeeds(Step step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace quorvo
