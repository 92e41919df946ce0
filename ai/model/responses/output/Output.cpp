#include "ai/model/responses/output/Output.h"

#include "ai/model/responses/output/OutputItems.h"

namespace quorvo::QuorvoAIAPI::Responses {

Output Output::decode(const json::Decoder& in) {
  return oneOf<Message, ToolCall, ToolOutput, MCPApprovalRequest, CompactionItem, ReasoningItem,
               MCPListTools>(in);
}

}  // namespace quorvo::QuorvoAIAPI::Responses
