/*
 * Builds the two tools that take no settings here, and decodes a tool by offering the JSON to the
 * listed types, which `Tools.h` makes complete.
 */
#include "ai/model/responses/tools/Tool.h"

#include "ai/model/responses/tools/Tools.h"

namespace quorvo::QuorvoAIAPI::Responses {

Tool Tool::applyPatch() { return ApplyPatch(); }

Tool Tool::localShell() { return LocalShell(); }

Tool Tool::decode(const json::Decoder& in) {
  return oneOf<Function, FileSearch, Computer, WebSearch, MCP, CodeInterpreter, ImageGeneration, ApplyPatch,
               LocalShell, FunctionShell>(in);
}

}  // namespace quorvo::QuorvoAIAPI::Responses
