/*
 * Gives the shell tool and its environments their JSON form. The tool's one setting is the
 * environment, whose `decode` offers the object to the three candidate types; each of them then
 * checks the type text in its own `decode`.
 */
#include "ai/model/responses/tools/shell/FunctionShell.h"

#include "ai/model/core/CodingRules.h"

namespace quorvo::QuorvoAIAPI::Responses::detail {

// A further environment type must be named here as well as in `EnvironmentTypeCases`, or decoding
// would not try it.
ShellEnvironment ShellEnvironment::decode(const json::Decoder& in) {
  return oneOf<Local, ContainerReference, ContainerAuto>(in);
}

// Carries no type tag, unlike the skills of `ContainerAuto`, which come in more than one kind.
constinit const json::Fields<ShellEnvironment::Local::Skill> ShellEnvironment::Local::Skill::codingKeys = {
    field<&Skill::name>("name"),
    field<&Skill::path>("path"),
    field<&Skill::description>("description"),
};

constinit const json::Fields<ShellEnvironment::Local> ShellEnvironment::Local::codingKeys = {
    typeTag<Local>(),
    field<&Local::skills>("skills"),
};

ShellEnvironment::Local ShellEnvironment::Local::decode(const json::Decoder& in) {
  return decodeOwnType<Local>(in, "Expected local environment type, got ");
}

// The ID is the only setting: files, memory limit, network policy and skills belong to
// `ContainerAuto`.
constinit const json::Fields<ShellEnvironment::ContainerReference>
    ShellEnvironment::ContainerReference::codingKeys = {
        typeTag<ContainerReference>(),
        field<&ContainerReference::containerID>("container_id"),
};

ShellEnvironment::ContainerReference ShellEnvironment::ContainerReference::decode(const json::Decoder& in) {
  return decodeOwnType<ContainerReference>(in, "Expected container_reference environment type, got ");
}

constinit const json::Fields<ShellEnvironment::ContainerAuto> ShellEnvironment::ContainerAuto::codingKeys = {
    typeTag<ContainerAuto>(),
    field<&ContainerAuto::fileIDs>("file_ids"),
    field<&ContainerAuto::memoryLimit>("memory_limit"),
    field<&ContainerAuto::networkPolicy>("network_policy"),
    field<&ContainerAuto::skills>("skills"),
};

ShellEnvironment::ContainerAuto ShellEnvironment::ContainerAuto::decode(const json::Decoder& in) {
  return decodeOwnType<ContainerAuto>(in, "Expected container_auto environment type, got ");
}

}  // namespace quorvo::QuorvoAIAPI::Responses::detail

namespace quorvo::QuorvoAIAPI::Responses {

// The type tag is the required kind here. The environments use `typeTag` and check the type in a
// `decode` of their own, which this struct does not declare.
constinit const json::Fields<Tool::FunctionShell> Tool::FunctionShell::codingKeys = {
    requiredTypeTag<FunctionShell>(),
    field<&FunctionShell::environment>("environment"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
