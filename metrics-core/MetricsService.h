#pragma once

#include <vector>

#include "metrics-core/MetricsMessage.h"

namespace quorvo {

/// The entry of a pipeline. Its caller learns nothing of failures.
template <MetricsMessage M>
class MetricsService {
 public:
  using Message = M;

  virtual ~MetricsService() = default;

  virtual void send(const std::vector<Message>& messages) = 0;
  void send(const Message& message) { send(std::vector<Message>{message}); }
};

}  // namespace quorvo
