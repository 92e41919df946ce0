#pragma once

#include "ai/model/responses/output/ItemStatus.h"
#include "ai/model/responses/output/Output.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The caller's answer to a tool call: one of the outputs below, or `Unsupported`.
struct Output::ToolOutput : TaggedUnion<detail::ToolOutputType> {
  using ToolOutputType = Kind;
  using Status = detail::ItemStatus;
  struct OutputContent;

  struct Computer;
  struct Function;
  struct LocalShell;
  struct Shell;
  struct ApplyPatch;
  struct Custom;

  using TaggedUnion::TaggedUnion;
  static ToolOutput decode(const json::Decoder& in);
};

}  // namespace quorvo::QuorvoAIAPI::Responses
