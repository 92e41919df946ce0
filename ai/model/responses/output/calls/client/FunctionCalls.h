#pragma once

#include "ai/model/responses/output/ItemStatus.h"
#include "ai/model/responses/output/calls/ToolCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Asks the caller to run a function tool, and to answer with a `ToolOutput::Function` of the same `callID`.
struct Output::ToolCall::Function {
  using Status = detail::ItemStatus;

  static constexpr ToolCallType type = ToolCallType::function;
  std::string name;
  /// JSON text, not parsed.
  std::string arguments;
  std::string callID;
  std::optional<std::string> id;
  std::optional<Status> status;

  static const json::Fields<Function> codingKeys;
};

/// The same for a custom tool, whose input is free text.
struct Output::ToolCall::Custom {
  static constexpr ToolCallType type = ToolCallType::custom;
  std::string name;
  std::string callID;
  std::string input;
  std::optional<std::string> id;

  static const json::Fields<Custom> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
