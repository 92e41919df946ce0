/*
 * Holds a screenshot with the id of its call and any safety checks acknowledged.
 */
#pragma once

#include "ai/model/responses/output/calls/client/ComputerCall.h"
#include "ai/model/responses/output/results/ToolOutput.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The screen after a computer action.
struct Output::ToolOutput::Computer {
  struct Screenshot {
    static constexpr std::string_view type = "computer_screenshot";
    // Both this and `imageURL` are optional and nothing here demands one of them, so a screenshot
    // may name neither.
    std::optional<std::string> fileID;
    /// As given, not parsed.
    std::optional<std::string> imageURL;

    static const json::Fields<Screenshot> codingKeys;
  };

  static constexpr ToolOutputType type = ToolOutputType::computer;
  std::string callID;
  Screenshot output;
  std::optional<std::string> id;
  // `SafetyCheck` is nested in `ToolCall::Computer`, which must be fully defined before it can be
  // named; hence the include of ComputerCall.h.
  std::optional<std::vector<ToolCall::Computer::SafetyCheck>> acknowledgedSafetyChecks;
  std::optional<Status> status;

  static const json::Fields<Computer> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
