/*
 * Maps a stored prompt and its variables to JSON. A variable value is written as its bare payload,
 * and read back by JSON kind: a string is text, and anything else is tried as a content part.
 */
#include "ai/model/responses/request/input/Prompt.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Prompt> Prompt::codingKeys = {
    field<&Prompt::id>("id"),
    field<&Prompt::version>("version"),
    field<&Prompt::variables>("variables"),
};

Prompt::VariableValue Prompt::VariableValue::decode(const json::Decoder& in) {
  if (in.kind() == json::Decoder::Kind::string) return string(in.as<std::string>());
  try {
    return input(in.as<Input::Message::Content>());
  } catch (const json::DecodingError& cause) {
    // A refusal for size goes on unchanged, so that a caller can still tell it from a malformed
    // value.
    if (cause.isRefusedForSize()) throw;
    in.failCorrupted("Expected a string or input message content value", cause);
  }
}

void Prompt::VariableValue::encode(json::Encoder& out) const { encodePayload(out); }

}  // namespace quorvo::QuorvoAIAPI::Responses
