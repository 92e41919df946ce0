/*
 * Describes the web search tool and its settings, nearly all of them optional. The type text is
 * data here and not a constant: `webSearchType` holds it, `type()` derives the shared `ToolType`
 * from it, and `accepts` answers for both texts. A new type text therefore needs a case in both
 * enums and a test in `accepts`.
 */
#pragma once

#include "ai/model/responses/tools/Tool.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Searches the web. It goes by two type texts, and keeps the one it came with.
struct Tool::WebSearch {
  struct WebSearchTypeCases {
    enum Case { webSearch, webSearch_2025_08_26, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {webSearch, "web_search"},
        {webSearch_2025_08_26, "web_search_2025_08_26"},
    };
  };
  using WebSearchType = ClosedEnum<WebSearchTypeCases>;

  struct SearchContextSizeCases {
    enum Case { low, medium, high, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {low, "low"},
        {medium, "medium"},
        {high, "high"},
    };
  };
  using SearchContextSize = ClosedEnum<SearchContextSizeCases>;

  struct Filters {
    // Not optional, so leaving the filter out means leaving `filters` itself unset.
    std::vector<std::string> allowedDomains;

    static const json::Fields<Filters> codingKeys;
  };

  struct ApproximateUserLocation {
    static constexpr std::string_view type = "approximate";  ///< Neither read nor written.
    // The four parts are optional one by one, so a country alone will do.
    std::optional<std::string> country;
    std::optional<std::string> region;
    std::optional<std::string> city;
    std::optional<std::string> timezone;

    static const json::Fields<ApproximateUserLocation> codingKeys;
  };

  WebSearchType webSearchType = WebSearchType::webSearch;
  std::optional<Filters> filters;
  std::optional<SearchContextSize> searchContextSize;
  std::optional<ApproximateUserLocation> userLocation;
  // Unset is a third state, distinct from false.
  std::optional<bool> externalWebAccess;

  ToolType type() const;

  static bool accepts(const ToolType& type);
  static const json::Fields<WebSearch> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
