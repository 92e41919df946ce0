/*
 * Gives four simple tools their JSON keys and type tags. Each key is bound through a member
 * pointer, so the order of a table need not match the order of the struct.
 */
#include "ai/model/responses/tools/BasicTools.h"

#include "ai/model/core/CodingRules.h"

namespace quorvo::QuorvoAIAPI::Responses {

// After the qualified name, lookup happens inside the struct, so Function can be written here
// without Tool.
constinit const json::Fields<Tool::Function> Tool::Function::codingKeys = {
    field<&Function::name>("name"),
    field<&Function::parameters>("parameters"),
    field<&Function::strict>("strict"),
    field<&Function::description>("description"),
    typeTag<Function>(),
};

constinit const json::Fields<Tool::Computer> Tool::Computer::codingKeys = {
    field<&Computer::displayHeight>("display_height"),
    field<&Computer::displayWidth>("display_width"),
    field<&Computer::environment>("environment"),
    typeTag<Computer>(),
};

// The tag is the whole content of this tool, and it is bound with requiredTypeTag where tools with
// data use typeTag.
constinit const json::Fields<Tool::ApplyPatch> Tool::ApplyPatch::codingKeys = {
    requiredTypeTag<ApplyPatch>(),
};

constinit const json::Fields<Tool::LocalShell> Tool::LocalShell::codingKeys = {
    requiredTypeTag<LocalShell>(),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
