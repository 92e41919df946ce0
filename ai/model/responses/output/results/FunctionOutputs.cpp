/*
 * Maps function and custom tool outputs to JSON keys; both share `OutputContent`, which is either
 * one string or a list of parts.
 */
#include "ai/model/responses/output/results/FunctionOutputs.h"

namespace quorvo::QuorvoAIAPI::Responses {

using OutputContent = Output::ToolOutput::OutputContent;

// The JSON kind alone decides: "ok" becomes a `std::string`, and anything that is not a string is
// read as `Parts`, so a value of any other wrong kind is handled by that path too.
OutputContent OutputContent::decode(const json::Decoder& in) {
  if (in.kind() == json::Decoder::Kind::string) return in.as<std::string>();
  return in.as<Parts>();
}

void OutputContent::encode(json::Encoder& out) const { encodePayload(out); }

constinit const json::Fields<Output::ToolOutput::Function> Output::ToolOutput::Function::codingKeys = {
    typeTag<Function>(),        field<&Function::callID>("call_id"), field<&Function::output>("output"),
    field<&Function::id>("id"), field<&Function::status>("status"),
};

constinit const json::Fields<Output::ToolOutput::Custom> Output::ToolOutput::Custom::codingKeys = {
    typeTag<Custom>(),
    field<&Custom::callID>("call_id"),
    field<&Custom::output>("output"),
    field<&Custom::id>("id"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
