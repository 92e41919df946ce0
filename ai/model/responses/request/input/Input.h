#pragma once

#include "ai/model/responses/output/Output.h"
#include "ai/model/responses/request/input/InputType.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// One item of a request: `Message` (see InputMessage.h), `ItemReference`, `MCPApprovalResponse`, an `Output`
/// of an earlier response, or `Unsupported`.
struct Input : TaggedUnion<detail::InputType> {
  using InputType = Kind;

  struct Message;

  /// Stands for an item that the service has stored.
  struct ItemReference {
    static constexpr InputType type = InputType::itemReference;
    std::string id;

    bool operator==(const ItemReference&) const = default;
    static const json::Fields<ItemReference> codingKeys;
  };

  /// The answer to an `Output::MCPApprovalRequest`.
  struct MCPApprovalResponse {
    static constexpr InputType type = InputType::mcpApprovalResponse;
    std::string approvalRequestID;
    bool approve{};
    std::optional<std::string> id;
    std::optional<std::string> reason;

    static const json::Fields<MCPApprovalResponse> codingKeys;
  };

  using TaggedUnion::TaggedUnion;
  Input() = default;
  Input(const char* text) : Input(message(text)) {}
  Input(std::string text) : Input(message(std::move(text))) {}

  /// Whatever an `Output` holds goes into one first, as a decoded item does.
  template <class T>
    requires(ModelOutputProtocol<T> || OutputToolCallProtocol<T> || OutputToolOutputProtocol<T>) &&
            (!std::same_as<T, Output>)
  Input(T item) : TaggedUnion(Output(std::move(item))) {}

  /// A user's message of one text part.
  static Input message(std::string text);

  static Input decode(const json::Decoder& in);
};

}  // namespace quorvo::QuorvoAIAPI::Responses
