/*
 * Defines a search over vector stores, with optional filters, ranking and a result limit. The
 * ranking options nest a further struct for hybrid search, so that whole group can be left out at
 * once.
 */
#pragma once

#include "ai/model/responses/tools/Tool.h"
#include "ai/model/responses/tools/filter/FileSearchFilter.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Searches the files of vector stores.
struct Tool::FileSearch {
  using Filter = detail::FileSearchFilter;

  struct RankingOptions {
    struct RankerCases {
      enum Case { auto_, default_2024_11_15, unsupported };
      static constexpr Spelling<Case> spellings[] = {
          {auto_, "auto"},
          {default_2024_11_15, "default_2024_11_15"},
      };
    };
    using Ranker = ClosedEnum<RankerCases>;

    struct HybridSearch {
      // Each weight is optional on its own, so an unset weight stays distinct from 0.0. No sum or
      // range is checked here.
      std::optional<double> embeddingWeight;
      std::optional<double> textWeight;

      static const json::Fields<HybridSearch> codingKeys;
    };

    std::optional<Ranker> ranker;
    std::optional<double> scoreThreshold;
    std::optional<HybridSearch> hybridSearch;

    static const json::Fields<RankingOptions> codingKeys;
  };

  static constexpr ToolType type = ToolType::fileSearch;
  // The only member that is not optional. It starts as an empty list, so the caller has to fill
  // it.
  std::vector<std::string> vectorStoreIDs;
  std::optional<Filter> filters;
  std::optional<RankingOptions> rankingOptions;
  // A signed count with no bounds checked here; an empty optional sets no limit of its own.
  std::optional<std::int64_t> maxNumResults;

  static const json::Fields<FileSearch> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
