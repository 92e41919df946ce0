#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/responses/request/input/InputMessage.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Names a prompt that the service stores, and gives the values of its variables.
struct Prompt {
  /// A `std::string`, or a content part.
  struct VariableValue : Choice<std::string, Input::Message::Content> {
    using Choice::Choice;

    static VariableValue string(std::string text) { return text; }
    static VariableValue input(Input::Message::Content content) { return content; }

    static VariableValue decode(const json::Decoder& in);
    void encode(json::Encoder& out) const;
  };

  std::string id;
  std::optional<std::string> version;
  std::optional<std::map<std::string, VariableValue>> variables;

  static const json::Fields<Prompt> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
