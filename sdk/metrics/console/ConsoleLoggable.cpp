#include "sdk/metrics/console/ConsoleLoggable.h"

#include <fmt/core.h>

namespace quorvo {

std::vector<ConsoleLoggable> QuorvoConsoleLoggableConverter::convert(
    const std::vector<QuorvoMetricsEvent>& events) {
  std::vector<ConsoleLoggable> lines;
  for (const QuorvoMetricsEvent& event : events) {
    std::string message = fmt::format("Quorvo Metrics Event: {}\n", event.eventType);
    for (const auto& [key, value] : event.flatAttributes()) message += fmt::format("  {}: {}\n", key, value);
    lines.push_back({std::move(message)});
  }
  return lines;
}

}  // namespace quorvo
