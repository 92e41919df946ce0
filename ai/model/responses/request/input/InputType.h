#pragma once

#include "ai/model/responses/output/OutputType.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct InputTypeCases {
  enum Case { message, itemReference, mcpApprovalResponse, output, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {message, "message"},
      {itemReference, "item_reference"},
      {mcpApprovalResponse, "mcp_approval_response"},
  };
  using Carried = std::tuple<OutputType>;
};
/// Every kind of output is a kind of input too. The text "message" names the input message.
using InputType = ClosedEnum<InputTypeCases>;

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept ModelInputProtocol = QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::InputType>;

}  // namespace quorvo
