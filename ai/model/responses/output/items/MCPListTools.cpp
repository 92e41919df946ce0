/*
 * Ties a listing of remote tools, and each tool in it, to JSON keys.
 */
#include "ai/model/responses/output/items/MCPListTools.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Output::MCPListTools> Output::MCPListTools::codingKeys = {
    typeTag<MCPListTools>(),
    field<&MCPListTools::id>("id"),
    field<&MCPListTools::serverLabel>("server_label"),
    field<&MCPListTools::tools>("tools"),
    field<&MCPListTools::error>("error"),
};

// Has no type tag, because a `Tool` has no `type` member and appears only as an element of
// `tools`.
constinit const json::Fields<Output::MCPListTools::Tool> Output::MCPListTools::Tool::codingKeys = {
    field<&Tool::name>("name"),
    field<&Tool::inputSchema>("input_schema"),
    field<&Tool::description>("description"),
    field<&Tool::annotations>("annotations"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
