/*
 * Ties a remote tool call to its JSON keys, in one order for reading and another for writing.
 */
#include "ai/model/responses/output/calls/hosted/MCPCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

// `name` and `output` each have two entries, one per direction. Reading lists `name` before
// `arguments` and `output` before `error`; writing lists each pair the other way round. Keep both
// entries when changing either member.
constinit const json::Fields<Output::ToolCall::MCP> Output::ToolCall::MCP::codingKeys = {
    typeTag<MCP>(),
    field<&MCP::id>("id"),
    decodeOnly<&MCP::name>("name"),
    field<&MCP::arguments>("arguments"),
    encodeOnly<&MCP::name>("name"),
    field<&MCP::serverLabel>("server_label"),
    field<&MCP::approvalRequestID>("approval_request_id"),
    decodeOnly<&MCP::output>("output"),
    field<&MCP::error>("error"),
    encodeOnly<&MCP::output>("output"),
    field<&MCP::status>("status"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
