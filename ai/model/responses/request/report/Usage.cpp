/*
 * Reads token counts from a response: the outer table takes the totals, and the two small tables
 * take the breakdowns nested under them. The members are bound with decodeOnly, as the counts come
 * from the service.
 */
#include "ai/model/responses/request/report/Usage.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Usage> Usage::codingKeys = {
    decodeOnly<&Usage::totalTokens>("total_tokens"),
    decodeOnly<&Usage::inputTokens>("input_tokens"),
    decodeOnly<&Usage::inputTokensDetails>("input_tokens_details"),
    decodeOnly<&Usage::outputTokens>("output_tokens"),
    decodeOnly<&Usage::outputTokensDetails>("output_tokens_details"),
};

namespace detail {

// Reached through "input_tokens_details"; for example, {"cached_tokens": 5} there gives
// cachedTokens 5.
constinit const json::Fields<CachedTokenDetails> CachedTokenDetails::codingKeys = {
    decodeOnly<&CachedTokenDetails::cachedTokens>("cached_tokens"),
};

constinit const json::Fields<ReasoningTokenDetails> ReasoningTokenDetails::codingKeys = {
    decodeOnly<&ReasoningTokenDetails::reasoningTokens>("reasoning_tokens"),
};

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses
