/*
 * Defines small value types that each select one tool, and a template of factories that wraps them
 * in a union. Five of them have a constant `type`, while `BuiltInChoice` stores its own, so that
 * one struct serves five hosted tools. Equality and hash use the same data in each, and must be
 * changed together.
 */
#pragma once

#include "ai/model/responses/request/choice/ToolChoiceType.h"

namespace quorvo::QuorvoAIAPI::Responses {

// The choices of one tool. `ToolChoice` has their public names.
namespace detail {

/// One of the tools that the service hosts.
struct BuiltInChoice {
  using BuiltInType = detail::BuiltInType;

  BuiltInType type;

  static BuiltInChoice fileSearch() { return {BuiltInType::fileSearch}; }
  static BuiltInChoice webSearch() { return {BuiltInType::webSearch}; }
  static BuiltInChoice computerUsePreview() { return {BuiltInType::computerUsePreview}; }
  static BuiltInChoice codeInterpreter() { return {BuiltInType::codeInterpreter}; }
  static BuiltInChoice imageGeneration() { return {BuiltInType::imageGeneration}; }

  // Matches whatever carries a `BuiltInType` instead of one fixed case. "web_search" has no
  // spelling of its own in `ToolChoiceTypeCases` and is carried, so it is accepted; "mcp" carries
  // nothing and is not.
  static bool accepts(const ToolChoiceType& kind) { return kind.carried<BuiltInType>().has_value(); }

  bool operator==(const BuiltInChoice&) const = default;
  std::size_t hashValue() const { return platform::Hasher::of(type); }
  static const json::Fields<BuiltInChoice> codingKeys;
};

struct FunctionChoice {
  static constexpr ToolChoiceType type = ToolChoiceType::function;
  std::string name;

  bool operator==(const FunctionChoice&) const = default;
  // Leaves out the type, so a function and a custom tool that are both named "sum" hash alike
  // here. `Allowed::Tool::hashValue` adds the type to tell them apart.
  std::size_t hashValue() const { return platform::Hasher::of(name); }
  static const json::Fields<FunctionChoice> codingKeys;
};

struct MCPChoice {
  static constexpr ToolChoiceType type = ToolChoiceType::mcp;
  std::string serverLabel;
  /// Without one, any tool of the server.
  std::optional<std::string> name;

  bool operator==(const MCPChoice&) const = default;
  // Both members count, as in `==`: a whole server and one of its tools are different choices.
  std::size_t hashValue() const { return platform::Hasher::of(serverLabel, name); }
  static const json::Fields<MCPChoice> codingKeys;
};

struct CustomChoice {
  static constexpr ToolChoiceType type = ToolChoiceType::custom;
  std::string name;

  bool operator==(const CustomChoice&) const = default;
  std::size_t hashValue() const { return platform::Hasher::of(name); }
  static const json::Fields<CustomChoice> codingKeys;
};

struct ApplyPatchChoice {
  static constexpr ToolChoiceType type = ToolChoiceType::applyPatch;

  // With no data to compare, two of these are always equal, which is why the hash can come from
  // the constant type.
  bool operator==(const ApplyPatchChoice&) const = default;
  std::size_t hashValue() const { return platform::Hasher::of(type); }
  static const json::Fields<ApplyPatchChoice> codingKeys;
};

struct ShellChoice {
  static constexpr ToolChoiceType type = ToolChoiceType::shell;

  bool operator==(const ShellChoice&) const = default;
  std::size_t hashValue() const { return platform::Hasher::of(type); }
  static const json::Fields<ShellChoice> codingKeys;
};

/// The factories that `ToolChoice` and `ToolChoice::Allowed::Tool` share.
template <class Union>
struct SingleChoiceFactories {
  // The return statement converts the choice to `Union`, which therefore needs an implicit
  // constructor for it. `Union` may derive from this template while still incomplete, since the
  // bodies are compiled only when used.
  static Union fileSearch() { return BuiltInChoice::fileSearch(); }
  static Union webSearch() { return BuiltInChoice::webSearch(); }
  static Union computerUsePreview() { return BuiltInChoice::computerUsePreview(); }
  static Union codeInterpreter() { return BuiltInChoice::codeInterpreter(); }
  static Union imageGeneration() { return BuiltInChoice::imageGeneration(); }
  // Pass `std::nullopt` to leave the tool open; an empty string still counts as a name.
  static Union mcp(std::string serverLabel, std::optional<std::string> name) {
    return MCPChoice{std::move(serverLabel), std::move(name)};
  }
  static Union custom(std::string name) { return CustomChoice{std::move(name)}; }
  static Union applyPatch() { return ApplyPatchChoice(); }
  static Union shell() { return ShellChoice(); }
};

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses
