#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Why a response failed. It is a member of the response, and is never thrown.
struct Error {
  std::string code;
  std::string message;

  static const json::Fields<Error> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
