/*
 * Holds a remote tool call together with its outcome: the tool, its server and arguments, then an
 * output or an error.
 */
#pragma once

#include "ai/model/responses/output/calls/ToolCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The service's call of a tool on a remote server.
struct Output::ToolCall::MCP {
  struct StatusCases {
    enum Case { inProgress, completed, failed, incomplete, calling };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"}, {completed, "completed"}, {failed, "failed"},
        {incomplete, "incomplete"},  {calling, "calling"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolCallType type = ToolCallType::mcp;
  std::string id;
  std::string name;
  /// JSON text, not parsed.
  std::string arguments;
  std::string serverLabel;
  std::optional<std::string> approvalRequestID;
  // The type does not tie `output` to `error`: both may be unset, so check each one before use.
  std::optional<std::string> output;
  std::optional<std::string> error;
  // Optional here, unlike the status of the web search and file search calls.
  std::optional<Status> status;

  static const json::Fields<MCP> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
