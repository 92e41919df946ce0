/*
 * Binds the optional reason for an incomplete response to its JSON key, for decoding only.
 */
#include "ai/model/responses/request/report/IncompleteDetails.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<IncompleteDetails> IncompleteDetails::codingKeys = {
    decodeOnly<&IncompleteDetails::reason>("reason"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
