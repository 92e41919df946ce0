/*
 * Models a run of code: its id, the code, the container and the outputs, each of which is a union
 * told apart by its `type`. The spelling tables tie enum cases to JSON text, while `codingKeys`
 * ties members to JSON keys.
 */
#pragma once

#include "ai/model/responses/output/calls/ToolCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

// Stands outside `CodeInterpreter` because the union needs it in its base clause, before the
// union's own body could declare it.
struct CodeInterpreterOutputTypeCases {
  // `unsupported` has no row in `spellings`, so no JSON text is listed for it.
  enum Case { logs, image, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {logs, "logs"},
      {image, "image"},
  };
};

}  // namespace detail

/// A run of code in one of the service's containers.
struct Output::ToolCall::CodeInterpreter {
  /// `Logs`, `Image` or `Unsupported`.
  struct Output : TaggedUnion<ClosedEnum<detail::CodeInterpreterOutputTypeCases>> {
    using OutputType = Kind;

    struct Logs {
      static constexpr OutputType type = OutputType::logs;
      std::string logs;

      static const json::Fields<Logs> codingKeys;
    };

    struct Image {
      static constexpr OutputType type = OutputType::image;
      /// As received, not parsed.
      std::string url;

      static const json::Fields<Image> codingKeys;
    };

    using TaggedUnion::TaggedUnion;
    static Output decode(const json::Decoder& in);
  };

  struct StatusCases {
    enum Case { inProgress, completed, incomplete, interpreting, failed };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"},    {completed, "completed"}, {incomplete, "incomplete"},
        {interpreting, "interpreting"}, {failed, "failed"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolCallType type = ToolCallType::codeInterpreter;
  std::string id;
  std::optional<std::string> code;
  std::string containerID;
  // Inside this struct `Output` means the nested union, not the enclosing `Output`. An unset
  // optional and an empty list are different values here.
  std::optional<std::vector<Output>> outputs;
  Status status;

  static const json::Fields<CodeInterpreter> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept CodeInterpreterOutputProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::Output::ToolCall::CodeInterpreter::Output::OutputType>;

}  // namespace quorvo
