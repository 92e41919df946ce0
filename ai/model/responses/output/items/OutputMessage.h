/*
 * Models a message as a list of parts, each a union of text or refusal. Text parts carry their
 * annotations and, optionally, log probabilities.
 */
#pragma once

#include "ai/model/responses/output/Output.h"
#include "ai/model/responses/output/items/Annotation.h"
#include "ai/model/responses/request/input/InputMessage.h"
#include "ai/model/responses/request/report/LogProbabilities.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

// Precedes `Output::Message` because `Content` uses it in its base clause. The case `outputText`
// goes with the struct `Text` and is spelled "output_text", so search for all three names when
// changing it.
struct OutputContentTypeCases {
  enum Case { outputText, refusal, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {outputText, "output_text"},
      {refusal, "refusal"},
  };
};

}  // namespace detail

/// What the model wrote.
struct Output::Message {
  /// One part of a message: `Text`, `Refusal` or `Unsupported`.
  struct Content : TaggedUnion<ClosedEnum<detail::OutputContentTypeCases>> {
    using ContentType = Kind;

    struct Text {
      using Annotation = detail::Annotation;

      static constexpr ContentType type = ContentType::outputText;
      std::string text;
      std::vector<Annotation> annotations;
      // Unset is distinct from an empty list, whereas `annotations` can only be empty.
      std::optional<std::vector<LogProbabilities>> logprobs;

      static const json::Fields<Text> codingKeys;
    };

    struct Refusal {
      static constexpr ContentType type = ContentType::refusal;
      std::string refusal;

      static const json::Fields<Refusal> codingKeys;
    };

    using TaggedUnion::TaggedUnion;
    static Content decode(const json::Decoder& in);
  };

  static constexpr OutputType type = OutputType::message;
  std::string id;
  std::vector<Content> content;
  Role role;
  // Shares the status type of input messages, so a change to that enum also changes what an output
  // message can hold.
  Input::Message::Status status;

  static const json::Fields<Message> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

// Lets callers constrain a template to types that satisfy `Item` with the content kind.
template <class T>
concept ModelOutputMessageContentProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::Output::Message::Content::ContentType>;

}  // namespace quorvo
