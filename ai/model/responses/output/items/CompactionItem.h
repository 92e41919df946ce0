#pragma once

#include "ai/model/responses/output/Output.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Earlier context, compacted and encrypted by the service. It is only carried, never looked into.
struct Output::CompactionItem {
  static constexpr OutputType type = OutputType::compactionItem;
  std::string id;
  std::string encryptedContent;
  std::optional<std::string> createdBy;

  static const json::Fields<CompactionItem> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
