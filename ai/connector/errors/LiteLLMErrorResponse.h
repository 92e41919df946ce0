#pragma once

#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/json/Decoder.h"

namespace quorvo {

namespace detail {

struct LiteLLMError : platform::TypedError<LiteLLMError> {
  LiteLLMError() : TypedError("LiteLLMErrorResponse.Error", 1) {}

  std::optional<std::string> type;
  std::optional<std::string> code;
  std::optional<std::string> message;

  static LiteLLMError decode(const json::Decoder& in);
};

}  // namespace detail

/// The error envelope of the AI proxy. It describes itself as the error inside it does.
struct LiteLLMErrorResponse : platform::TypedError<LiteLLMErrorResponse> {
  using Error = detail::LiteLLMError;

  LiteLLMErrorResponse() : TypedError("LiteLLMErrorResponse", 1) {}

  Error error;

  static LiteLLMErrorResponse decode(const json::Decoder& in);
};

}  // namespace quorvo
