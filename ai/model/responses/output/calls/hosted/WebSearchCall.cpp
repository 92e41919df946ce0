/*
 * Maps a web search call, its three kinds of action and the sources of a search to JSON keys.
 * `Action::decode` chooses the action struct, whose own table then names its keys.
 */
#include "ai/model/responses/output/calls/hosted/WebSearchCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

using WebSearch = Output::ToolCall::WebSearch;
using Action = WebSearch::Action;

// Fills the private `text_` directly, which a static member may do. `text_` is a `std::string`, so
// the kept text owns its characters and does not depend on the decoder's input.
detail::KeptText detail::KeptText::decode(const json::Decoder& in) {
  KeptText kept;
  kept.text_ = in.string();
  return kept;
}

// `constinit` makes the compiler reject a table that would need code at start-up, so the table is
// ready before any dynamic initialization runs.
constinit const json::Fields<WebSearch> WebSearch::codingKeys = {
    typeTag<WebSearch>(),
    field<&WebSearch::id>("id"),
    field<&WebSearch::action>("action"),
    field<&WebSearch::status>("status"),
};

Action Action::decode(const json::Decoder& in) { return oneOf<Search, OpenPage, FindInPage>(in); }

constinit const json::Fields<Action::Search> Action::Search::codingKeys = {
    typeTag<Search>(),
    field<&Search::queries>("queries"),
    field<&Search::sources>("sources"),
    field<&Search::query>("query"),
};

constinit const json::Fields<Action::Search::Source> Action::Search::Source::codingKeys = {
    typeTag<Source>(),
    field<&Source::url>("url"),
};

constinit const json::Fields<Action::OpenPage> Action::OpenPage::codingKeys = {
    typeTag<OpenPage>(),
    field<&OpenPage::url>("url"),
};

constinit const json::Fields<Action::FindInPage> Action::FindInPage::codingKeys = {
    typeTag<FindInPage>(),
    field<&FindInPage::pattern>("pattern"),
    field<&FindInPage::url>("url"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
