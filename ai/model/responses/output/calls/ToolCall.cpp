#include "ai/model/responses/output/calls/ToolCall.h"

#include "ai/model/responses/output/OutputItems.h"

namespace quorvo::QuorvoAIAPI::Responses {

Output::ToolCall Output::ToolCall::decode(const json::Decoder& in) {
  return oneOf<FileSearch, Function, Computer, ImageGeneration, CodeInterpreter, LocalShell, Shell,
               ApplyPatch, MCP, Custom, WebSearch>(in);
}

}  // namespace quorvo::QuorvoAIAPI::Responses
