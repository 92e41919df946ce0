#pragma once

#include "ai/model/core/TaggedUnion.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct ToolTypeCases {
  enum Case {
    function,
    fileSearch,
    computer,
    webSearch,
    webSearch_2025_08_26,
    mcp,
    codeInterpreter,
    imageGeneration,
    localShell,
    functionShell,
    custom,
    applyPatch,
    unsupported
  };
  static constexpr Spelling<Case> spellings[] = {
      {function, "function"},
      {fileSearch, "file_search"},
      {computer, "computer_use_preview"},
      {webSearch, "web_search"},
      {webSearch_2025_08_26, "web_search_2025_08_26"},
      {mcp, "mcp"},
      {codeInterpreter, "code_interpreter"},
      {imageGeneration, "image_generation"},
      {localShell, "local_shell"},
      {functionShell, "shell"},
      {custom, "custom"},
      {applyPatch, "apply_patch"},
  };
};
using ToolType = ClosedEnum<ToolTypeCases>;

}  // namespace detail

/// The definition of a tool that the model may call: one of the types below, which Tools.h defines, or
/// `Unsupported`. A "custom" tool has no type of its own and is `Unsupported` too.
struct Tool : TaggedUnion<detail::ToolType> {
  using ToolType = detail::ToolType;
  struct Function;
  struct FileSearch;
  struct Computer;
  struct WebSearch;
  struct MCP;
  struct CodeInterpreter;
  struct ImageGeneration;
  struct ApplyPatch;
  struct LocalShell;
  struct FunctionShell;

  using TaggedUnion::TaggedUnion;

  static Tool applyPatch();
  static Tool localShell();

  static Tool decode(const json::Decoder& in);
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept QuorvoAIResponsesToolProtocol = QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::Tool::ToolType>;

}  // namespace quorvo
