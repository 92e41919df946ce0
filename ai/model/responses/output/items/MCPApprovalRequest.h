#pragma once

#include "ai/model/responses/output/Output.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Asks whether a tool of a remote server may run. `Input::MCPApprovalResponse` is the answer.
struct Output::MCPApprovalRequest {
  static constexpr OutputType type = OutputType::mcpApprovalRequest;
  std::string id;
  /// JSON text, not parsed.
  std::string arguments;
  std::string name;
  std::string serverLabel;

  static const json::Fields<MCPApprovalRequest> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
