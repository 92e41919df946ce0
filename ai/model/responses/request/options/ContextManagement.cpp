/*
 * Binds the optional compaction threshold to its JSON key, beside a tag for the constant type
 * "compaction".
 */
#include "ai/model/responses/request/options/ContextManagement.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<ContextManagement> ContextManagement::codingKeys = {
    typeTag<ContextManagement>(),
    field<&ContextManagement::compactThreshold>("compact_threshold"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
