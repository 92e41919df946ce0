#pragma once

#include "ai/model/responses/output/Output.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The model's call of a tool: one of the calls below, or `Unsupported`.
struct Output::ToolCall : TaggedUnion<detail::ToolCallType> {
  using ToolCallType = Kind;

  struct FileSearch;
  struct Function;
  struct Computer;
  struct ImageGeneration;
  struct CodeInterpreter;
  struct LocalShell;
  struct Shell;
  struct ApplyPatch;
  struct MCP;
  struct Custom;
  struct WebSearch;

  using TaggedUnion::TaggedUnion;
  static ToolCall decode(const json::Decoder& in);
};

}  // namespace quorvo::QuorvoAIAPI::Responses
