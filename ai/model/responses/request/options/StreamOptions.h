/*
 * Holds one switch for a streamed response, false until the caller sets it, as plain comparable
 * data.
 */
#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI::Responses {

struct StreamOptions {
  bool includeObfuscation{};

  bool operator==(const StreamOptions&) const = default;
  static const json::Fields<StreamOptions> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
