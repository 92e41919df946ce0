/*
 * Converts the code interpreter tool, its container and the container's network policy to and from
 * JSON. Container is told apart by JSON kind, and NetworkPolicy by its "type" string. Decoding
 * goes from the tool to the container, then to an automatic container's own settings, and last to
 * the policy.
 */
#include "ai/model/responses/tools/CodeInterpreter.h"

#include "ai/model/core/CodingRules.h"

namespace quorvo::QuorvoAIAPI::Responses::detail {

constinit const json::Fields<NetworkAllowlist::DomainSecret> NetworkAllowlist::DomainSecret::codingKeys = {
    field<&DomainSecret::domain>("domain"),
    field<&DomainSecret::name>("name"),
    field<&DomainSecret::value>("value"),
};

constinit const json::Fields<NetworkAllowlist> NetworkAllowlist::codingKeys = {
    field<&NetworkAllowlist::allowedDomains>("allowed_domains"),
    field<&NetworkAllowlist::domainSecrets>("domain_secrets"),
};

NetworkPolicy NetworkPolicy::decode(const json::Decoder& in) {
  // The type is read first because it decides whether the rest of the same object is read as an
  // allowlist.
  const auto type = in.decode<TypeValue>("type");
  if (type == TypeValue::disabled) return Disabled();
  if (type == TypeValue::allowlist) return in.as<Allowlist>();
  // Reached for a type that is neither of the two. No return follows, so this call must not come
  // back.
  in.failCorrupted("Unsupported network policy type: " + std::string(type.rawValue()));
}

void NetworkPolicy::encode(json::Encoder& out) const {
  // Null when the policy holds Disabled; both choices below rest on that.
  const auto* allowlist = as<Allowlist>();
  out.object([&] {
    out.member("type", TypeValue(allowlist ? TypeValue::allowlist : TypeValue::disabled));
    // Written inside the open object, so "allowed_domains" stands beside "type" and not under a
    // key of its own, which is where decode looks for it.
    if (allowlist) out.write(*allowlist);
  });
}

constinit const json::Fields<AutoContainer> AutoContainer::codingKeys = {
    typeTag<AutoContainer>(),
    field<&AutoContainer::fileIDs>("file_ids"),
    field<&AutoContainer::memoryLimit>("memory_limit"),
    field<&AutoContainer::networkPolicy>("network_policy"),
};

AutoContainer AutoContainer::decode(const json::Decoder& in) {
  // Checks the object's own type as well as its fields, with this text as the start of the
  // complaint.
  return decodeOwnType<AutoContainer>(in, "Expected auto container type, got ");
}

}  // namespace quorvo::QuorvoAIAPI::Responses::detail

namespace quorvo::QuorvoAIAPI::Responses {

Tool::CodeInterpreter::Container Tool::CodeInterpreter::Container::decode(const json::Decoder& in) {
  // A string is taken as an identifier whatever it says: "auto" becomes a container ID, while
  // {"type": "auto"} becomes an Auto.
  if (in.kind() == json::Decoder::Kind::string) return in.as<std::string>();
  return decodeShape<Auto>(in, "Expected container ID string or auto container object");
}

void Tool::CodeInterpreter::Container::encode(json::Encoder& out) const { encodePayload(out); }

constinit const json::Fields<Tool::CodeInterpreter> Tool::CodeInterpreter::codingKeys = {
    typeTag<CodeInterpreter>(),
    field<&CodeInterpreter::container>("container"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
