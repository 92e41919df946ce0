#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct ItemStatusCases {
  enum Case { inProgress, completed, incomplete };
  static constexpr Spelling<Case> spellings[] = {
      {inProgress, "in_progress"},
      {completed, "completed"},
      {incomplete, "incomplete"},
  };
};
/// The `Status` of the items that have exactly these three states.
using ItemStatus = StrictEnum<ItemStatusCases>;

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses
