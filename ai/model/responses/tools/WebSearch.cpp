/*
 * Gives the web search tool and its nested settings their JSON keys, and ties its two type texts
 * to the `ToolType` that all tools share.
 */
#include "ai/model/responses/tools/WebSearch.h"

namespace quorvo::QuorvoAIAPI::Responses {

// Goes by the text, since the two enums number their cases differently: `web_search_2025_08_26` is
// case 1 in `WebSearchType` and case 4 in `ToolType`.
Tool::ToolType Tool::WebSearch::type() const { return ToolType(webSearchType.rawValue()); }

bool Tool::WebSearch::accepts(const ToolType& type) {
  return type == ToolType::webSearch || type == ToolType::webSearch_2025_08_26;
}

// `type` is mapped to a stored member and not to a fixed tag, because either of two texts may
// stand there.
constinit const json::Fields<Tool::WebSearch> Tool::WebSearch::codingKeys = {
    field<&WebSearch::webSearchType>("type"),
    field<&WebSearch::filters>("filters"),
    field<&WebSearch::searchContextSize>("search_context_size"),
    field<&WebSearch::userLocation>("user_location"),
    field<&WebSearch::externalWebAccess>("external_web_access"),
};

constinit const json::Fields<Tool::WebSearch::Filters> Tool::WebSearch::Filters::codingKeys = {
    field<&Filters::allowedDomains>("allowed_domains"),
};

constinit const json::Fields<Tool::WebSearch::ApproximateUserLocation>
    Tool::WebSearch::ApproximateUserLocation::codingKeys = {
        field<&ApproximateUserLocation::country>("country"),
        field<&ApproximateUserLocation::region>("region"),
        field<&ApproximateUserLocation::city>("city"),
        field<&ApproximateUserLocation::timezone>("timezone"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
