#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/responses/request/choice/SingleChoices.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct ToolChoiceOptionsCases {
  enum Case { none, auto_, required, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {none, "none"},
      {auto_, "auto"},
      {required, "required"},
  };
};
using ToolChoiceOptions = ClosedEnum<ToolChoiceOptionsCases>;

/// Every tool choice that travels as an object.
struct ToolChoiceObject : TaggedUnion<ToolChoiceType> {
  using TaggedUnion::TaggedUnion;
  static ToolChoiceObject decode(const json::Decoder& in);
};

}  // namespace detail

/// Whether the model calls tools, and which: `Options`, which travels as a bare string, or one of the objects
/// `Allowed`, `BuiltIn`, `Function`, `MCP`, `Custom`, `ApplyPatch`, `Shell` and `Unsupported`.
struct ToolChoice : Choice<detail::ToolChoiceOptions, detail::ToolChoiceObject>,
                    detail::SingleChoiceFactories<ToolChoice> {
  using Options = detail::ToolChoiceOptions;
  using ToolChoiceType = detail::ToolChoiceType;
  using BuiltIn = detail::BuiltInChoice;
  using Function = detail::FunctionChoice;
  using MCP = detail::MCPChoice;
  using Custom = detail::CustomChoice;
  using ApplyPatch = detail::ApplyPatchChoice;
  using Shell = detail::ShellChoice;
  using Unsupported = detail::ToolChoiceObject::Unsupported;

  struct AllowedModeCases {
    enum Case { auto_, required, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {auto_, "auto"},
        {required, "required"},
    };
  };
  using AllowedMode = ClosedEnum<AllowedModeCases>;

  /// Restricts the model to the listed tools.
  struct Allowed {
    /// `BuiltIn`, `Function`, `MCP`, `Custom`, `ApplyPatch`, `Shell` or `Unsupported`.
    struct Tool : TaggedUnion<ToolChoiceType>, detail::SingleChoiceFactories<Tool> {
      using TaggedUnion::TaggedUnion;
      Tool() = default;
      /// Lists of allowed tools do not nest.
      template <std::same_as<Allowed> T>
      Tool(T) = delete;

      static Tool function(std::string name) { return Function{std::move(name)}; }

      bool operator==(const Tool& other) const { return holdsSameAs(other); }
      std::size_t hashValue() const;
      static Tool decode(const json::Decoder& in);
    };

    static constexpr ToolChoiceType type = ToolChoiceType::allowedTools;
    AllowedMode mode;
    std::vector<Tool> tools;

    static const json::Fields<Allowed> codingKeys;
  };

  using Choice::Choice;
  template <class T>
    requires QuorvoAIResponsesToolChoiceObjectProtocol<T> || std::same_as<T, BuiltIn>
  ToolChoice(T object) : Choice(detail::ToolChoiceObject(std::move(object))) {}

  static ToolChoice none() { return Options(Options::none); }
  static ToolChoice auto_() { return Options(Options::auto_); }
  static ToolChoice required() { return Options(Options::required); }

  static ToolChoice decode(const json::Decoder& in);
  void encode(json::Encoder& out) const;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
