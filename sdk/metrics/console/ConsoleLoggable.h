#pragma once

#include "metrics-core/MessageConverter.h"
#include "sdk/metrics/QuorvoMetricsEvent.h"

namespace quorvo {

struct ConsoleLoggable {
  std::string message;
};

/// Writes an event as a heading and one indented line for each of its flat attributes.
class QuorvoConsoleLoggableConverter final : public MessageConverter<QuorvoMetricsEvent, ConsoleLoggable> {
 public:
  std::vector<ConsoleLoggable> convert(const std::vector<QuorvoMetricsEvent>& events) override;
};

}  // namespace quorvo
