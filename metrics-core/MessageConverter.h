#pragma once

#include <vector>

#include "metrics-core/MetricsMessage.h"

namespace quorvo {

/// Turns a batch into the messages of a backend, as many as it likes. It does not fail.
template <MetricsMessage In, MetricsMessage Out>
class MessageConverter {
 public:
  using Input = In;
  using Output = Out;

  virtual ~MessageConverter() = default;

  virtual std::vector<Output> convert(const std::vector<Input>& messages) = 0;
};

}  // namespace quorvo
