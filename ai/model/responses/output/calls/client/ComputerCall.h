#pragma once

#include "ai/model/responses/output/ItemStatus.h"
#include "ai/model/responses/output/calls/ToolCall.h"
#include "ai/model/responses/output/calls/client/ComputerAction.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Asks the caller to act on the screen that it controls, and to answer with a `ToolOutput::Computer`.
struct Output::ToolCall::Computer {
  using Action = detail::ComputerAction;
  using Status = detail::ItemStatus;

  /// A concern of the service's, which the answer acknowledges.
  struct SafetyCheck {
    std::string id;
    std::optional<std::string> code;
    std::optional<std::string> message;

    static const json::Fields<SafetyCheck> codingKeys;
  };

  static constexpr ToolCallType type = ToolCallType::computer;
  Action action;
  std::string callID;
  std::optional<std::vector<SafetyCheck>> pendingSafetyChecks;
  std::optional<Status> status;
  std::string id;

  static const json::Fields<Computer> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
