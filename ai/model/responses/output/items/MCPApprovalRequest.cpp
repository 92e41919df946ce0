/*
 * Ties an approval request to its JSON keys; `arguments` is mapped as one string, so the JSON
 * inside it is not parsed here.
 */
#include "ai/model/responses/output/items/MCPApprovalRequest.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Output::MCPApprovalRequest> Output::MCPApprovalRequest::codingKeys = {
    typeTag<MCPApprovalRequest>(),
    field<&MCPApprovalRequest::id>("id"),
    field<&MCPApprovalRequest::arguments>("arguments"),
    field<&MCPApprovalRequest::name>("name"),
    field<&MCPApprovalRequest::serverLabel>("server_label"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
