#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Names a conversation that the service stores.
struct Conversation {
  std::string id;

  bool operator==(const Conversation&) const = default;
  static const json::Fields<Conversation> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
