/*
 * Defines the code interpreter tool and the container it runs in. A container is either an
 * identifier or a set of options for a new one, and those options can include a memory limit and a
 * network policy. The detail types come in order of use, since an optional or a Choice needs its
 * member types complete. The policy and the container convert themselves, as their JSON shape
 * depends on what they hold.
 */
#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/responses/tools/Tool.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct MemoryLimitCases {
  enum Case { oneGigabyte, fourGigabytes, sixteenGigabytes, sixtyFourGigabytes, unsupported };
  // The strings are short sizes, such as "16g", and not byte counts. Only these four can be named.
  static constexpr Spelling<Case> spellings[] = {
      {oneGigabyte, "1g"},
      {fourGigabytes, "4g"},
      {sixteenGigabytes, "16g"},
      {sixtyFourGigabytes, "64g"},
  };
};
using MemoryLimit = ClosedEnum<MemoryLimitCases>;

struct NetworkAllowlist {
  struct DomainSecret {
    std::string domain;
    std::string name;
    // Bound to a JSON key like the other two members, so an encoded policy contains the secret
    // itself.
    std::string value;

    static const json::Fields<DomainSecret> codingKeys;
  };

  std::vector<std::string> allowedDomains;
  // An empty optional differs from an empty list: the first gives no list, the second a list with
  // no secrets.
  std::optional<std::vector<DomainSecret>> domainSecrets;

  static const json::Fields<NetworkAllowlist> codingKeys;
};

// Holds nothing, as being disabled needs no details. NetworkPolicy::encode supplies its "type".
struct NetworkDisabled {};

/// What a container may reach: `Disabled` or an `Allowlist`. Any other kind fails decoding.
struct NetworkPolicy : Choice<NetworkDisabled, NetworkAllowlist> {
  // Serves only the JSON form. The held alternative decides the policy, so no separate type member
  // can disagree with it.
  struct TypeValueCases {
    enum Case { disabled, allowlist, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {disabled, "disabled"},
        {allowlist, "allowlist"},
    };
  };
  using TypeValue = ClosedEnum<TypeValueCases>;

  using Disabled = NetworkDisabled;
  using Allowlist = NetworkAllowlist;
  using Choice::Choice;

  static NetworkPolicy decode(const json::Decoder& in);
  void encode(json::Encoder& out) const;
};

/// A container that the service creates for the request.
struct AutoContainer {
  static constexpr std::string_view type = "auto";
  // The three settings are independent optionals, so a default AutoContainer carries only its
  // type.
  std::optional<std::vector<std::string>> fileIDs;
  std::optional<MemoryLimit> memoryLimit;
  std::optional<NetworkPolicy> networkPolicy;

  static AutoContainer decode(const json::Decoder& in);
  static const json::Fields<AutoContainer> codingKeys;
};

}  // namespace detail

/// Runs code in a container of the service.
struct Tool::CodeInterpreter {
  using MemoryLimit = detail::MemoryLimit;
  using NetworkPolicy = detail::NetworkPolicy;

  /// The identifier of an existing container, as a `std::string`, or `Auto`.
  struct Container : Choice<std::string, detail::AutoContainer> {
    using Auto = detail::AutoContainer;
    using Choice::Choice;
    // Lets a string literal become a container without first spelling out std::string. The pointer
    // must not be null, as std::string is built from it.
    Container(const char* containerID) : Choice(std::string(containerID)) {}

    static Container decode(const json::Decoder& in);
    void encode(json::Encoder& out) const;
  };

  static constexpr ToolType type = ToolType::codeInterpreter;
  // Empty names no container, which differs from holding an Auto with no settings.
  std::optional<Container> container;

  static const json::Fields<CodeInterpreter> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
