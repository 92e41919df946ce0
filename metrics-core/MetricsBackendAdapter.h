#pragma once

#include "metrics-core/MessageConverter.h"
#include "metrics-core/MetricsBackend.h"

namespace quorvo {

/// A backend with a converter in front of it.
template <class Backend, class Converter>
  requires std::same_as<typename Converter::Output, typename Backend::Message>
class MetricsBackendAdapter final : public MetricsBackend<typename Converter::Input> {
 public:
  using Message = Converter::Input;

  MetricsBackendAdapter(std::shared_ptr<Backend> backend, std::shared_ptr<Converter> converter)
      : backend_(std::move(backend)), converter_(std::move(converter)) {}

  using MetricsBackend<Message>::process;
  void process(const std::vector<Message>& messages) override {
    backend_->process(converter_->convert(messages));
  }

 private:
  std::shared_ptr<Backend> backend_;
  std::shared_ptr<Converter> converter_;
};

}  // namespace quorvo
