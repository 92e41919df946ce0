/*
 * Models the shell tool and the place where its commands run. The tool holds an optional
 * environment, a union of the caller's machine, a container that exists already and a container
 * made for the request. Skills differ with the place: the local ones are paths, while those for a
 * new container are `ContainerSkill` objects, stored or inline.
 */
#pragma once

#include "ai/model/responses/tools/CodeInterpreter.h"
#include "ai/model/responses/tools/shell/ContainerSkill.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct EnvironmentTypeCases {
  enum Case { local, containerReference, containerAuto, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {local, "local"},
      {containerReference, "container_reference"},
      {containerAuto, "container_auto"},
  };
};
using EnvironmentType = ClosedEnum<EnvironmentTypeCases>;

/// Where a shell's commands run: `Local`, `ContainerReference`, `ContainerAuto` or `Unsupported`.
struct ShellEnvironment : TaggedUnion<EnvironmentType> {
  using EnvironmentType = detail::EnvironmentType;
  struct Local;
  struct ContainerReference;
  struct ContainerAuto;

  using TaggedUnion::TaggedUnion;

  static ShellEnvironment decode(const json::Decoder& in);
};

/// The caller's own machine.
struct ShellEnvironment::Local {
  // Points to its files by `path` and carries none of their contents, unlike
  // `ContainerSkill::Inline`.
  struct Skill {
    std::string name;
    std::string path;
    std::string description;

    static const json::Fields<Skill> codingKeys;
  };

  static constexpr EnvironmentType type = EnvironmentType::local;
  // Unset and empty differ: no list was given, or a list without skills.
  std::optional<std::vector<Skill>> skills;

  static Local decode(const json::Decoder& in);
  static const json::Fields<Local> codingKeys;
};

/// An existing container.
struct ShellEnvironment::ContainerReference {
  static constexpr EnvironmentType type = EnvironmentType::containerReference;
  // Not optional, as nothing else here says which container is meant.
  std::string containerID;

  static ContainerReference decode(const json::Decoder& in);
  static const json::Fields<ContainerReference> codingKeys;
};

/// A container that the service creates for the request.
struct ShellEnvironment::ContainerAuto {
  using Skill = ContainerSkill;

  static constexpr EnvironmentType type = EnvironmentType::containerAuto;
  std::optional<std::vector<std::string>> fileIDs;
  std::optional<MemoryLimit> memoryLimit;
  std::optional<NetworkPolicy> networkPolicy;
  // `Skill` is `ContainerSkill` here and not the path-based `Local::Skill`, so the two lists
  // cannot be exchanged.
  std::optional<std::vector<Skill>> skills;

  static ContainerAuto decode(const json::Decoder& in);
  static const json::Fields<ContainerAuto> codingKeys;
};

}  // namespace detail

/// The hosted shell.
struct Tool::FunctionShell {
  using Environment = detail::ShellEnvironment;

  // Spelled `shell` in JSON. `localShell`, spelled `local_shell`, is another tool.
  static constexpr ToolType type = ToolType::functionShell;
  // Unset means that no environment was given, which is not the same as one of an `Unsupported`
  // type.
  std::optional<Environment> environment;

  static const json::Fields<FunctionShell> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept QuorvoAIResponsesFunctionShellEnvironmentProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::EnvironmentType>;

}  // namespace quorvo
