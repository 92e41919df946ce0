/*
 * Binds the two optional reasoning settings to the JSON keys "effort" and "summary".
 */
#include "ai/model/responses/request/options/Reasoning.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Reasoning> Reasoning::codingKeys = {
    field<&Reasoning::effort>("effort"),
    field<&Reasoning::summary>("summary"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
