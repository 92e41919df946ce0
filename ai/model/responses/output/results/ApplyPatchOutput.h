/*
 * Holds the outcome of a patch: which call it belongs to, its status and any output text.
 */
#pragma once

#include "ai/model/responses/output/results/ToolOutput.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Says whether a patch was applied.
struct Output::ToolOutput::ApplyPatch {
  // Has just two cases, both final, so this type cannot express a patch that is still in progress.
  struct StatusCases {
    enum Case { completed, failed };
    static constexpr Spelling<Case> spellings[] = {
        {completed, "completed"},
        {failed, "failed"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolOutputType type = ToolOutputType::applyPatch;
  std::string callID;
  Status status;
  std::optional<std::string> id;
  std::optional<std::string> output;
  std::optional<std::string> createdBy;

  static const json::Fields<ApplyPatch> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
