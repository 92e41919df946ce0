#pragma once

#include "metrics-core/MetricsBackendAdapter.h"
#include "metrics-core/MetricsService.h"

namespace quorvo {

/// Hands each batch to every backend, in the order in which they were added and on the caller's thread;
/// one that fails is skipped. It takes no lock: add all backends before the first batch.
template <MetricsMessage Message>
class BackendListService final : public MetricsService<Message> {
 public:
  template <class Backend, class Converter>
  void add(std::shared_ptr<Backend> backend, std::shared_ptr<Converter> converter) {
    backends_.emplace_back(std::make_shared<MetricsBackendAdapter<Backend, Converter>>(std::move(backend),
                                                                                       std::move(converter)));
  }

  using MetricsService<Message>::send;
  void send(const std::vector<Message>& messages) override {
    for (auto& backend : std::vector(backends_)) succeeds([&] { backend.process(messages); });
  }

 private:
  std::vector<AnyMetricsBackend<Message>> backends_;
};

}  // namespace quorvo
