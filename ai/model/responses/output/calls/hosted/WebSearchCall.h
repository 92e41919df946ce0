/*
 * Models a web search call whose optional action is a union of a search, the opening of a page and
 * a find within a page. The union's kind comes from the `type` text, through the spellings below.
 * A search may also carry its sources and one text that is kept private and only passed along.
 */
#pragma once

#include "ai/model/responses/output/calls/ToolCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

// Declared ahead of `WebSearch` because `Action` names it in its base clause, where a type nested
// in `Action` could not yet be used. `unsupported` has no spelling, so no JSON text is listed for
// it.
struct WebSearchActionTypeCases {
  enum Case { search, openPage, findInPage, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {search, "search"},
      {openPage, "open_page"},
      {findInPage, "find_in_page"},
  };
};

/// A text that callers can neither read nor set, and that goes out again as it came in.
class KeptText {
 public:
  // Together with `encode`, this is the only way in or out for the text: there is no setter, and a
  // default-made object holds an empty string.
  static KeptText decode(const json::Decoder& in);
  void encode(json::Encoder& out) const { out.string(text_); }

 private:
  std::string text_;
};

}  // namespace detail

/// One step of a search of the web.
struct Output::ToolCall::WebSearch {
  /// `Search`, `OpenPage`, `FindInPage` or `Unsupported`.
  struct Action : TaggedUnion<ClosedEnum<detail::WebSearchActionTypeCases>> {
    using ActionType = Kind;

    struct Search {
      // The tag is a fixed string, not an enum case, as there is just one kind of source. Here
      // "url" is both the value of the tag and the key of the address.
      struct Source {
        static constexpr std::string_view type = "url";
        std::string url;

        static const json::Fields<Source> codingKeys;
      };

      static constexpr ActionType type = ActionType::search;
      std::optional<std::vector<std::string>> queries;
      std::optional<std::vector<Source>> sources;
      // Being optional, it keeps a search that had no `query` apart from one whose `query` was
      // empty.
      std::optional<detail::KeptText> query;

      static const json::Fields<Search> codingKeys;
    };

    struct OpenPage {
      static constexpr ActionType type = ActionType::openPage;
      // Optional here, while `FindInPage` holds its `url` as a plain string; check it before use.
      std::optional<std::string> url;

      static const json::Fields<OpenPage> codingKeys;
    };

    struct FindInPage {
      static constexpr ActionType type = ActionType::findInPage;
      std::string url;
      std::string pattern;

      static const json::Fields<FindInPage> codingKeys;
    };

    using TaggedUnion::TaggedUnion;
    static Action decode(const json::Decoder& in);
  };

  struct StatusCases {
    enum Case { inProgress, searching, completed, failed, incomplete };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"}, {searching, "searching"},   {completed, "completed"},
        {failed, "failed"},          {incomplete, "incomplete"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolCallType type = ToolCallType::webSearch;
  std::string id;
  // A call can exist without an action, so test this before looking at the action's kind.
  std::optional<Action> action;
  Status status;

  static const json::Fields<WebSearch> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept WebSearchActionProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::Output::ToolCall::WebSearch::Action::ActionType>;

}  // namespace quorvo
