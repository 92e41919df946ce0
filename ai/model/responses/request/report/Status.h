#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct StatusCases {
  enum Case { queued, inProgress, incomplete, completed, cancelled, failed, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {queued, "queued"},       {inProgress, "in_progress"}, {incomplete, "incomplete"},
      {completed, "completed"}, {cancelled, "cancelled"},    {failed, "failed"},
  };
};

}  // namespace detail

/// How far the service has come with a response.
using Status = ClosedEnum<detail::StatusCases>;

}  // namespace quorvo::QuorvoAIAPI::Responses
