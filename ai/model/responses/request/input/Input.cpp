/*
 * Makes request items from plain text or from JSON. A decoded object becomes one of three input
 * structs or an `Output`, so that items of an earlier response can be sent again.
 */
#include "ai/model/responses/request/input/Input.h"

#include "ai/model/responses/request/input/InputMessage.h"

namespace quorvo::QuorvoAIAPI::Responses {

// Defined here because `Message` is only declared in Input.h, and building one needs the complete
// type.
Input Input::message(std::string text) {
  return Message{.content = {Message::Content::text(std::move(text))}, .role = Role::user};
}

Input Input::decode(const json::Decoder& in) {
  // The text "message" selects `Message`, as `InputType` spells it itself; `Output` is reached
  // through the carried output type.
  return oneOf<Message, ItemReference, MCPApprovalResponse, Output>(in);
}

constinit const json::Fields<Input::ItemReference> Input::ItemReference::codingKeys = {
    field<&ItemReference::id>("id"),
    typeTag<ItemReference>(),
};

constinit const json::Fields<Input::MCPApprovalResponse> Input::MCPApprovalResponse::codingKeys = {
    typeTag<MCPApprovalResponse>(),
    field<&MCPApprovalResponse::approvalRequestID>("approval_request_id"),
    field<&MCPApprovalResponse::approve>("approve"),
    field<&MCPApprovalResponse::id>("id"),
    field<&MCPApprovalResponse::reason>("reason"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
