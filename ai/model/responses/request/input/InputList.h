#pragma once

#include "ai/model/responses/request/input/Input.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The items of a request. A response's output converts to one, or is appended to one, as it is:
///
///     request.input.append(*response.output);
///     request.input.push_back(Output::ToolOutput::Function{.callID = call->callID, .output = "42 files"});
struct InputList : std::vector<Input> {
  using vector::vector;
  InputList() = default;
  InputList(std::vector<Input> items) : vector(std::move(items)) {}
  InputList(const std::vector<Output>& output) { append(output); }

  void append(const std::vector<Output>& output);

  static InputList decode(const json::Decoder& in) { return in.as<std::vector<Input>>(); }
  void encode(json::Encoder& out) const { out.array(*this); }
};

}  // namespace quorvo::QuorvoAIAPI::Responses
