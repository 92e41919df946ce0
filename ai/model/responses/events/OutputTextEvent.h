#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/responses/events/EventTypes.h"
#include "ai/model/responses/request/report/LogProbabilities.h"

namespace quorvo::QuorvoAIAPI::detail {

/// A new piece of a message's text.
struct OutputTextDelta {
  static constexpr StreamingEventType type = ResponseEventType(OutputTextType(OutputTextType::delta));
  std::string itemID;
  std::optional<std::int64_t> outputIndex;
  std::optional<std::int64_t> contentIndex;
  std::string delta;
  std::optional<std::int64_t> sequenceNumber;
  std::optional<std::vector<Responses::LogProbabilities>> logprobs;

  static const json::Fields<OutputTextDelta> codingKeys;
};

/// The whole text of a finished content part.
struct OutputTextDone {
  static constexpr StreamingEventType type = ResponseEventType(OutputTextType(OutputTextType::done));
  std::string itemID;
  std::optional<std::int64_t> outputIndex;
  std::optional<std::int64_t> contentIndex;
  std::string text;
  std::optional<std::int64_t> sequenceNumber;
  std::optional<std::vector<Responses::LogProbabilities>> logprobs;

  static const json::Fields<OutputTextDone> codingKeys;
};

/// `Delta` or `Done`.
struct OutputTextEvent : Choice<OutputTextDelta, OutputTextDone> {
  using OutputTextType = detail::OutputTextType;
  using Delta = OutputTextDelta;
  using Done = OutputTextDone;
  using Choice::Choice;

  StreamingEventType type() const { return is<Delta>() ? Delta::type : Done::type; }

  static OutputTextEvent decode(const json::Decoder& in);
};

}  // namespace quorvo::QuorvoAIAPI::detail
