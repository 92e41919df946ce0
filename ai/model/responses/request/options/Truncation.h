#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct TruncationCases {
  enum Case { auto_, disabled, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"},
      {disabled, "disabled"},
  };
};

}  // namespace detail

/// Whether the service may drop context that does not fit.
using Truncation = ClosedEnum<detail::TruncationCases>;

}  // namespace quorvo::QuorvoAIAPI::Responses
