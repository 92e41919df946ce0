/*
 * Lists the JSON members of the choices that name a single tool. `BuiltInChoice` reads and writes
 * its type as ordinary data, because the value varies, while the other five have a constant type
 * and use a tag entry.
 */
#include "ai/model/responses/request/choice/SingleChoices.h"

#include "ai/model/core/CodingRules.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

constinit const json::Fields<BuiltInChoice> BuiltInChoice::codingKeys = {
    field<&BuiltInChoice::type>("type"),
};

constinit const json::Fields<FunctionChoice> FunctionChoice::codingKeys = {
    typeTag<FunctionChoice>(),
    field<&FunctionChoice::name>("name"),
};

constinit const json::Fields<MCPChoice> MCPChoice::codingKeys = {
    typeTag<MCPChoice>(),
    field<&MCPChoice::serverLabel>("server_label"),
    field<&MCPChoice::name>("name"),
};

constinit const json::Fields<CustomChoice> CustomChoice::codingKeys = {
    typeTag<CustomChoice>(),
    field<&CustomChoice::name>("name"),
};

// The type is all that this object holds, so the tag is required: nothing else could identify it.
constinit const json::Fields<ApplyPatchChoice> ApplyPatchChoice::codingKeys = {
    requiredTypeTag<ApplyPatchChoice>(),
};

constinit const json::Fields<ShellChoice> ShellChoice::codingKeys = {
    requiredTypeTag<ShellChoice>(),
};

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses
