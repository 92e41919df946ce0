#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/responses/output/results/ToolOutput.h"
#include "ai/model/responses/request/input/InputMessage.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// What a function or custom tool gave: a `std::string`, or `Parts`.
struct Output::ToolOutput::OutputContent : Choice<std::string, std::vector<Input::Message::Content>> {
  using Parts = std::vector<Input::Message::Content>;

  using Choice::Choice;
  OutputContent(const char* text) : Choice(std::string(text)) {}

  static OutputContent string(std::string text) { return text; }
  static OutputContent content(Parts parts) { return parts; }

  static OutputContent decode(const json::Decoder& in);
  void encode(json::Encoder& out) const;
};

/// Answers the `ToolCall::Function` of the same `callID`.
struct Output::ToolOutput::Function {
  static constexpr ToolOutputType type = ToolOutputType::function;
  std::string callID;
  OutputContent output;
  std::optional<std::string> id;
  std::optional<Status> status;

  static const json::Fields<Function> codingKeys;
};

/// Answers the `ToolCall::Custom` of the same `callID`.
struct Output::ToolOutput::Custom {
  static constexpr ToolOutputType type = ToolOutputType::custom;
  std::string callID;
  OutputContent output;
  std::optional<std::string> id;

  static const json::Fields<Custom> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
