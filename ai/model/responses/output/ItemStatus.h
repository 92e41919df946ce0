#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

// A decoding error names an enumeration after its cases, and callers know this one as `Status`.
namespace item {

struct StatusCases {
  enum Case { inProgress, completed, incomplete };
  static constexpr Spelling<Case> spellings[] = {
      {inProgress, "in_progress"},
      {completed, "completed"},
      {incomplete, "incomplete"},
  };
};

}  // namespace item

/// The `Status` of the items that have exactly these three states.
using ItemStatus = StrictEnum<item::StatusCases>;

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses
