/*
 * Holds one image generation call, with its status and its result as text.
 */
#pragma once

#include "ai/model/responses/output/calls/ToolCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// A run of the image generation tool.
struct Output::ToolCall::ImageGeneration {
  // Every case has a spelling and there is no `unsupported` case, so a new status needs both a
  // case and a row here.
  struct StatusCases {
    enum Case { inProgress, completed, generating, failed };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"},
        {completed, "completed"},
        {generating, "generating"},
        {failed, "failed"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolCallType type = ToolCallType::imageGeneration;
  std::string id;
  /// As received, not decoded.
  std::string result;
  Status status;

  static const json::Fields<ImageGeneration> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
