/*
 * Maps the file search tool to JSON through three tables, one for each level of nesting: the tool,
 * its ranking options, and the hybrid search weights inside those.
 */
#include "ai/model/responses/tools/FileSearch.h"

namespace quorvo::QuorvoAIAPI::Responses {

// The filters have no table here; their type comes from the header for file search filters.
constinit const json::Fields<Tool::FileSearch> Tool::FileSearch::codingKeys = {
    field<&FileSearch::vectorStoreIDs>("vector_store_ids"),
    field<&FileSearch::filters>("filters"),
    field<&FileSearch::rankingOptions>("ranking_options"),
    field<&FileSearch::maxNumResults>("max_num_results"),
    typeTag<FileSearch>(),
};

constinit const json::Fields<Tool::FileSearch::RankingOptions> Tool::FileSearch::RankingOptions::codingKeys =
    {
        field<&RankingOptions::ranker>("ranker"),
        field<&RankingOptions::scoreThreshold>("score_threshold"),
        field<&RankingOptions::hybridSearch>("hybrid_search"),
};

// Lies two levels down: an embedding weight of 0.5 ends up as
// ranking_options.hybrid_search.embedding_weight.
constinit const json::Fields<Tool::FileSearch::RankingOptions::HybridSearch>
    Tool::FileSearch::RankingOptions::HybridSearch::codingKeys = {
        field<&HybridSearch::embeddingWeight>("embedding_weight"),
        field<&HybridSearch::textWeight>("text_weight"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
