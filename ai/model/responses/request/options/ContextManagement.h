#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Asks the service to compact the context.
struct ContextManagement {
  static constexpr std::string_view type = "compaction";
  std::optional<std::int64_t> compactThreshold;

  static const json::Fields<ContextManagement> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
