#pragma once

#include "ai/model/core/TaggedUnion.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct ToolCallTypeCases {
  enum Case {
    fileSearch,
    function,
    computer,
    imageGeneration,
    codeInterpreter,
    localShell,
    shell,
    applyPatch,
    mcp,
    custom,
    webSearch,
    unsupported
  };
  static constexpr Spelling<Case> spellings[] = {
      {fileSearch, "file_search_call"},
      {function, "function_call"},
      {computer, "computer_call"},
      {imageGeneration, "image_generation_call"},
      {codeInterpreter, "code_interpreter_call"},
      {localShell, "local_shell_call"},
      {shell, "shell_call"},
      {applyPatch, "apply_patch_call"},
      {mcp, "mcp_call"},
      {custom, "custom_tool_call"},
      {webSearch, "web_search_call"},
  };
};
using ToolCallType = ClosedEnum<ToolCallTypeCases>;

struct ToolOutputTypeCases {
  enum Case { computer, function, localShell, shell, applyPatch, custom, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {computer, "computer_call_output"},      {function, "function_call_output"},
      {localShell, "local_shell_call_output"}, {shell, "shell_call_output"},
      {applyPatch, "apply_patch_call_output"}, {custom, "custom_tool_call_output"},
  };
};
using ToolOutputType = ClosedEnum<ToolOutputTypeCases>;

struct OutputTypeCases {
  enum Case {
    message,
    mcpApprovalRequest,
    compactionItem,
    reasoning,
    mcpListTools,
    toolCall,
    toolOutput,
    unsupported
  };
  static constexpr Spelling<Case> spellings[] = {
      {message, "message"},
      {mcpApprovalRequest, "mcp_approval_request"},
      {compactionItem, "compaction"},
      {reasoning, "reasoning"},
      {mcpListTools, "mcp_list_tools"},
  };
  using Carried = std::tuple<ToolCallType, ToolOutputType>;
};
using OutputType = ClosedEnum<OutputTypeCases>;

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept ModelOutputProtocol = QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::OutputType>;

template <class T>
concept OutputToolCallProtocol = QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::ToolCallType>;

template <class T>
concept OutputToolOutputProtocol = QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::ToolOutputType>;

}  // namespace quorvo
