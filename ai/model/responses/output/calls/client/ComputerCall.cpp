#include "ai/model/responses/output/calls/client/ComputerCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

using Computer = Output::ToolCall::Computer;

constinit const json::Fields<Computer> Computer::codingKeys = {
    typeTag<Computer>(),
    field<&Computer::id>("id"),
    field<&Computer::action>("action"),
    field<&Computer::callID>("call_id"),
    field<&Computer::pendingSafetyChecks>("pending_safety_checks"),
    field<&Computer::status>("status"),
};

constinit const json::Fields<Computer::SafetyCheck> Computer::SafetyCheck::codingKeys = {
    field<&SafetyCheck::id>("id"),
    field<&SafetyCheck::code>("code"),
    field<&SafetyCheck::message>("message"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
