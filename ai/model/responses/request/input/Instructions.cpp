/*
 * Reads instructions as input items if the JSON is an array, and as a string otherwise.
 */
#include "ai/model/responses/request/input/Instructions.h"

namespace quorvo::QuorvoAIAPI::Responses {

Instructions Instructions::decode(const json::Decoder& in) {
  if (in.kind() != json::Decoder::Kind::array) return string(in.as<std::string>());
  try {
    return inputItemList(in.as<std::vector<Input>>());
  } catch (const json::DecodingError& cause) {
    // Passed on unchanged, so that a refusal for size is not reported as a wrong type.
    if (cause.isRefusedForSize()) throw;
    in.failExpecting("a string");
  }
}

void Instructions::encode(json::Encoder& out) const { encodePayload(out); }

}  // namespace quorvo::QuorvoAIAPI::Responses
