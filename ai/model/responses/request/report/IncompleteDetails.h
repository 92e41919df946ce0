#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Why a response is incomplete.
struct IncompleteDetails {
  std::optional<std::string> reason;

  static const json::Fields<IncompleteDetails> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
