/*
 * Ties the outcome of a patch to its JSON keys, with the call's id and the item's own id as
 * separate keys.
 */
#include "ai/model/responses/output/results/ApplyPatchOutput.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Output::ToolOutput::ApplyPatch> Output::ToolOutput::ApplyPatch::codingKeys = {
    typeTag<ApplyPatch>(),
    field<&ApplyPatch::callID>("call_id"),
    field<&ApplyPatch::status>("status"),
    field<&ApplyPatch::id>("id"),
    field<&ApplyPatch::output>("output"),
    field<&ApplyPatch::createdBy>("created_by"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
