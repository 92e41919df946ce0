#pragma once

#include "ai/model/QuorvoAIError.h"

namespace quorvo::test {

/// Converts to an AI error of its code; without one, the conversion fails.
class ConvertibleError : public platform::TypedError<ConvertibleError>, public QuorvoAIErrorConvertible {
 public:
  explicit ConvertibleError(std::optional<QuorvoAIError::ErrorCode> code)
      : TypedError("convertible", 1), code_(code) {}

  QuorvoAIError asQuorvoAIError() const override {
    if (!code_) throw platform::Error("conversion", 1);
    return {*code_, *this, URL::parse("https://quorvo.example/help")};
  }

 private:
  std::optional<QuorvoAIError::ErrorCode> code_;
};

}  // namespace quorvo::test
