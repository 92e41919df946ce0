/*
 * Gives the "type" text of a tool choice its meaning. Hosted tools have an enum of their own,
 * which `ToolChoiceType` carries, so a single tag type covers both lists.
 */
#pragma once

#include "ai/model/core/TaggedUnion.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct BuiltInTypeCases {
  // Without an `unsupported` case, a text outside the list has no value to become and is refused
  // with the message below.
  enum Case { fileSearch, webSearch, computerUsePreview, codeInterpreter, imageGeneration };
  static constexpr Spelling<Case> spellings[] = {
      {fileSearch, "file_search"},
      {webSearch, "web_search"},
      {computerUsePreview, "computer_use_preview"},
      {codeInterpreter, "code_interpreter"},
      {imageGeneration, "image_generation"},
  };
  static constexpr std::string_view refusal = "Unsupported hosted built-in type: ";
};
using BuiltInType = StrictEnum<BuiltInTypeCases>;

struct ToolChoiceTypeCases {
  // `builtIn` has no spelling below because its text comes from the carried `BuiltInType`:
  // "web_search" gives `builtIn`, while a text in neither list gives `unsupported`.
  enum Case { allowedTools, function, mcp, custom, applyPatch, shell, builtIn, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {allowedTools, "allowed_tools"}, {function, "function"}, {mcp, "mcp"}, {custom, "custom"},
      {applyPatch, "apply_patch"},     {shell, "shell"},
  };
  using Carried = std::tuple<BuiltInType>;
};
using ToolChoiceType = ClosedEnum<ToolChoiceTypeCases>;

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept QuorvoAIResponsesToolChoiceObjectProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::ToolChoiceType>;

}  // namespace quorvo
