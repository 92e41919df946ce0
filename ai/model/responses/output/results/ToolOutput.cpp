/*
 * Turns a JSON object into one of six tool outputs by offering it to `oneOf`, whose alternatives
 * must be complete types here, hence the includes.
 */
#include "ai/model/responses/output/results/ToolOutput.h"

#include "ai/model/responses/output/results/ApplyPatchOutput.h"
#include "ai/model/responses/output/results/ComputerOutput.h"
#include "ai/model/responses/output/results/FunctionOutputs.h"
#include "ai/model/responses/output/results/ShellOutputs.h"

namespace quorvo::QuorvoAIAPI::Responses {

Output::ToolOutput Output::ToolOutput::decode(const json::Decoder& in) {
  return oneOf<Computer, Function, LocalShell, Shell, ApplyPatch, Custom>(in);
}

}  // namespace quorvo::QuorvoAIAPI::Responses
