#pragma once

#include "metrics-core/MessageConverter.h"
#include "sdk/metrics/datahub/DatahubEvent.h"
#include "sdk/metrics/datahub/MetadataProvider.h"

namespace quorvo {

/// Asks for the metadata once a batch.
class QuorvoDatahubEventConverter final : public MessageConverter<QuorvoMetricsEvent, DatahubEvent> {
 public:
  explicit QuorvoDatahubEventConverter(std::shared_ptr<MetadataProvider> metadataProvider)
      : metadataProvider_(std::move(metadataProvider)) {}

  std::vector<DatahubEvent> convert(const std::vector<QuorvoMetricsEvent>& events) override {
    TextMap metadata = metadataProvider_->provideMetadata();
    std::vector<DatahubEvent> records;
    records.reserve(events.size());
    for (const QuorvoMetricsEvent& event : events)
      records.push_back({event.eventType, event.timestamp, event.flatAttributes(), metadata});
    return records;
  }

 private:
  const std::shared_ptr<MetadataProvider> metadataProvider_;
};

}  // namespace quorvo
