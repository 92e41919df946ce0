/*
 * Maps the output of a computer action to JSON keys, with the screenshot as a nested object.
 */
#include "ai/model/responses/output/results/ComputerOutput.h"

namespace quorvo::QuorvoAIAPI::Responses {

using Computer = Output::ToolOutput::Computer;

constinit const json::Fields<Computer> Computer::codingKeys = {
    typeTag<Computer>(),
    field<&Computer::callID>("call_id"),
    field<&Computer::output>("output"),
    field<&Computer::id>("id"),
    field<&Computer::acknowledgedSafetyChecks>("acknowledged_safety_checks"),
    field<&Computer::status>("status"),
};

// Has its own type tag because the screenshot is an object of its own under `output`, apart from
// the tag of the enclosing item.
constinit const json::Fields<Computer::Screenshot> Computer::Screenshot::codingKeys = {
    typeTag<Screenshot>(),
    field<&Screenshot::fileID>("file_id"),
    field<&Screenshot::imageURL>("image_url"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
