/*
 * Reads a tool choice by its JSON form: a string is an option, and anything else goes to
 * `ToolChoiceObject`, which selects a struct. The tools inside `Allowed` are decoded likewise, but
 * without `Allowed` among the alternatives.
 */
#include "ai/model/responses/request/choice/ToolChoice.h"

namespace quorvo::QuorvoAIAPI::Responses {

using Allowed = ToolChoice::Allowed;

ToolChoice ToolChoice::decode(const json::Decoder& in) {
  if (in.kind() == json::Decoder::Kind::string) return in.as<Options>();
  return in.as<detail::ToolChoiceObject>();
}

void ToolChoice::encode(json::Encoder& out) const { encodePayload(out); }

detail::ToolChoiceObject detail::ToolChoiceObject::decode(const json::Decoder& in) {
  return oneOf<Allowed, BuiltInChoice, FunctionChoice, MCPChoice, CustomChoice, ApplyPatchChoice,
               ShellChoice>(in);
}

constinit const json::Fields<Allowed> Allowed::codingKeys = {
    typeTag<Allowed>(),
    field<&Allowed::mode>("mode"),
    field<&Allowed::tools>("tools"),
};

std::size_t Allowed::Tool::hashValue() const {
  // These three hold names, and the type has to be mixed in because their own hashes omit it.
  // Other tools use the hash of the base.
  if (const auto* choice = as<Function>()) return platform::Hasher::of(type(), *choice);
  if (const auto* choice = as<MCP>()) return platform::Hasher::of(type(), *choice);
  if (const auto* choice = as<Custom>()) return platform::Hasher::of(type(), *choice);
  return TaggedUnion::hashValue();
}

Allowed::Tool Allowed::Tool::decode(const json::Decoder& in) {
  // Checked before `oneOf`, whose list lacks `Allowed` and so could not report nesting as the
  // reason.
  if (in.decode<ToolChoiceType>("type") == ToolChoiceType::allowedTools)
    in.failCorrupted("`allowed_tools` cannot be nested in themselves.");
  return oneOf<BuiltIn, Function, MCP, Custom, ApplyPatch, Shell>(in);
}

}  // namespace quorvo::QuorvoAIAPI::Responses
