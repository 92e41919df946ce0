#pragma once

#include "ai/model/responses/output/OutputType.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// One item of a response: `Message`, `ToolCall`, `ToolOutput`, `MCPApprovalRequest`, `CompactionItem`,
/// `ReasoningItem`, `MCPListTools` or `Unsupported`. OutputItems.h has them all.
///
///     if (const auto* call = item.as<Output::ToolCall::Function>()) run(call->name, call->arguments);
struct Output : TaggedUnion<detail::OutputType> {
  using OutputType = Kind;

  struct Message;
  struct ToolCall;
  struct ToolOutput;
  struct MCPApprovalRequest;
  struct CompactionItem;
  struct ReasoningItem;
  struct MCPListTools;

  using TaggedUnion::TaggedUnion;
  Output() = default;

  /// A bare call or tool output goes into its own union first, as a decoded one does.
  template <class T>
    requires(OutputToolCallProtocol<T> || OutputToolOutputProtocol<T>) &&
            (!QuorvoAIAPI::detail::AnyTaggedUnion<T>)
  Output(T item)
      : TaggedUnion(std::conditional_t<OutputToolCallProtocol<T>, ToolCall, ToolOutput>(std::move(item))) {}

  static Output decode(const json::Decoder& in);
};

}  // namespace quorvo::QuorvoAIAPI::Responses
