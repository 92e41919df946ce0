#pragma once

#include "platform/json/Fields.h"
#include "sdk/metrics/QuorvoMetricsEvent.h"

namespace quorvo {

/// What the statistics service is told of an event. Its JSON form is not the one on the wire.
struct DatahubEvent {
  std::string eventType;
  /// Seconds since 1970.
  double timestamp = 0;
  TextMap attributes;
  TextMap metadata;

  static const json::Fields<DatahubEvent> codingKeys;
  bool operator==(const DatahubEvent&) const = default;
};

}  // namespace quorvo
