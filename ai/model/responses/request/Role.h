/*
 * Spells the four authors of a message as JSON has them; `unsupported` has no spelling, as it is
 * left for any other text.
 */
#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct RoleCases {
  enum Case { user, assistant, system, developer, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {user, "user"},
      {assistant, "assistant"},
      {system, "system"},
      {developer, "developer"},
  };
};

}  // namespace detail

/// The author of a message.
using Role = ClosedEnum<detail::RoleCases>;

}  // namespace quorvo::QuorvoAIAPI::Responses
