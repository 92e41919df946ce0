#include "ai/model/responses/output/calls/client/FunctionCalls.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Output::ToolCall::Function> Output::ToolCall::Function::codingKeys = {
    typeTag<Function>(),
    field<&Function::name>("name"),
    field<&Function::arguments>("arguments"),
    field<&Function::callID>("call_id"),
    field<&Function::id>("id"),
    field<&Function::status>("status"),
};

constinit const json::Fields<Output::ToolCall::Custom> Output::ToolCall::Custom::codingKeys = {
    typeTag<Custom>(),
    decodeOnly<&Custom::name>("name"),
    field<&Custom::callID>("call_id"),
    field<&Custom::input>("input"),
    encodeOnly<&Custom::name>("name"),
    field<&Custom::id>("id"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
