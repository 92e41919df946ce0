#pragma once

#include "ai/model/responses/request/options/Include.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The options of fetching a stored response. They travel as query items.
struct GetResponseParameters {
  std::optional<std::vector<Include>> include;
  std::optional<bool> includeObfuscation;
  std::optional<std::int64_t> startingAfter;
  /// Overwritten by the call that sends the request.
  std::optional<bool> stream;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
