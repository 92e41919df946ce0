#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/responses/request/input/Input.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The instructions of a response as the service reports them: a `std::string`, or a list of input items.
struct Instructions : Choice<std::string, std::vector<Input>> {
  using Choice::Choice;

  static Instructions string(std::string text) { return text; }
  static Instructions inputItemList(std::vector<Input> items) { return items; }

  /// Whatever is no list of valid items is refused for not being a string.
  static Instructions decode(const json::Decoder& in);
  void encode(json::Encoder& out) const;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
