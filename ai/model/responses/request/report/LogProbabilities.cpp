/*
 * Maps a token's log probability, and those of its alternatives, to JSON.
 */
#include "ai/model/responses/request/report/LogProbabilities.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<LogProbabilities> LogProbabilities::codingKeys = {
    field<&LogProbabilities::bytes>("bytes"),
    field<&LogProbabilities::logprob>("logprob"),
    field<&LogProbabilities::token>("token"),
    field<&LogProbabilities::topLogprobs>("top_logprobs"),
};

// Repeats the first three keys of the outer table but has no "top_logprobs", so the nesting ends
// after one level: an alternative has no alternatives of its own.
constinit const json::Fields<LogProbabilities::LogProbability> LogProbabilities::LogProbability::codingKeys =
    {
        field<&LogProbability::bytes>("bytes"),
        field<&LogProbability::logprob>("logprob"),
        field<&LogProbability::token>("token"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
