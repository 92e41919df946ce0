/*
 * Converts the MCP tool to and from JSON and builds it from a connector or a server URL. Two of
 * its members can take more than one JSON shape, so they have their own decode functions, which
 * look at the JSON kind and then read the matching alternative. On encoding they write the held
 * payload, with no tag to name the alternative. The remaining members go through the key table.
 */
#include "ai/model/responses/tools/MCP.h"

#include "ai/model/core/CodingRules.h"

namespace quorvo::QuorvoAIAPI::Responses {

// The prefix detail is needed before the variable's name, but not in the list, where lookup
// happens inside the struct.
constinit const json::Fields<detail::MCPToolFilter> detail::MCPToolFilter::codingKeys = {
    field<&MCPToolFilter::readOnly>("read_only"),
    field<&MCPToolFilter::toolNames>("tool_names"),
};

constinit const json::Fields<detail::MCPApprovalFilters> detail::MCPApprovalFilters::codingKeys = {
    field<&MCPApprovalFilters::always>("always"),
    field<&MCPApprovalFilters::never>("never"),
};

Tool::MCP::AllowedTools Tool::MCP::AllowedTools::decode(const json::Decoder& in) {
  // Shared by both branches, since the message names both accepted shapes.
  constexpr const char* complaint = "Expected array of tool names or tool filter object for allowed_tools";
  // The kind settles the choice before anything is read: ["search"] gives ToolNames and
  // {"read_only": true} gives a ToolFilter. An array with a bad element is therefore never retried
  // as a filter.
  if (in.kind() == json::Decoder::Kind::array) return decodeShape<ToolNames>(in, complaint);
  return decodeShape<ToolFilter>(in, complaint);
}

void Tool::MCP::AllowedTools::encode(json::Encoder& out) const { encodePayload(out); }

Tool::MCP::RequireApproval Tool::MCP::RequireApproval::decode(const json::Decoder& in) {
  // The same words appear in both shapes: "never" is a policy for all calls, while {"never":
  // {"tool_names": ["search"]}} is a filter.
  if (in.kind() == json::Decoder::Kind::string) return in.as<Policy>();
  return decodeShape<Filters>(in, "Expected policy string or filter object for require_approval");
}

void Tool::MCP::RequireApproval::encode(json::Encoder& out) const { encodePayload(out); }

Tool::MCP Tool::MCP::fromConnectorID(ConnectorID connectorID, std::string serverLabel,
                                     std::optional<std::string> serverDescription,
                                     std::optional<std::string> authorization,
                                     std::optional<std::map<std::string, std::string>> headers,
                                     std::optional<AllowedTools> allowedTools,
                                     std::optional<RequireApproval> requireApproval) {
  // Leaves out serverURL, which therefore stays empty. The designators must keep the order in
  // which the struct declares its members, or this does not compile.
  return {.serverLabel = std::move(serverLabel),
          .serverDescription = std::move(serverDescription),
          .connectorID = std::move(connectorID),
          .authorization = std::move(authorization),
          .headers = std::move(headers),
          .allowedTools = std::move(allowedTools),
          .requireApproval = std::move(requireApproval)};
}

Tool::MCP Tool::MCP::fromServerURL(URL serverURL, std::string serverLabel,
                                   std::optional<std::string> serverDescription,
                                   std::optional<std::string> authorization,
                                   std::optional<std::map<std::string, std::string>> headers,
                                   std::optional<AllowedTools> allowedTools,
                                   std::optional<RequireApproval> requireApproval) {
  // The mirror of fromConnectorID: serverURL is set, and connectorID is left out and stays empty.
  return {.serverLabel = std::move(serverLabel),
          .serverDescription = std::move(serverDescription),
          .serverURL = std::move(serverURL),
          .authorization = std::move(authorization),
          .headers = std::move(headers),
          .allowedTools = std::move(allowedTools),
          .requireApproval = std::move(requireApproval)};
}

// Has rows for both "server_url" and "connector_id", so either kind of tool uses this one table.
constinit const json::Fields<Tool::MCP> Tool::MCP::codingKeys = {
    typeTag<MCP>(),
    field<&MCP::serverLabel>("server_label"),
    field<&MCP::serverDescription>("server_description"),
    field<&MCP::serverURL>("server_url"),
    field<&MCP::connectorID>("connector_id"),
    field<&MCP::authorization>("authorization"),
    field<&MCP::headers>("headers"),
    field<&MCP::allowedTools>("allowed_tools"),
    field<&MCP::requireApproval>("require_approval"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
