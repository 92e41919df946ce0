#pragma once

#include "ai/model/responses/output/Output.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The tools that a remote server offers, or the error met while listing them.
struct Output::MCPListTools {
  struct Tool {
    std::string name;
    Sendable::Dictionary inputSchema;
    std::optional<std::string> description;
    std::optional<Sendable> annotations;

    static const json::Fields<Tool> codingKeys;
  };

  static constexpr OutputType type = OutputType::mcpListTools;
  std::string id;
  std::string serverLabel;
  std::vector<Tool> tools;
  std::optional<std::string> error;

  static const json::Fields<MCPListTools> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
