#pragma once

#include "platform/json/Coding.h"

namespace quorvo {

/// The wrapper that the AI proxy puts around some answers.
template <class Answer>
struct LiteLLMJSONDataContainer {
  Answer data;

  static LiteLLMJSONDataContainer decode(const json::Decoder& in) { return {in.decode<Answer>("data")}; }
  void encode(json::Encoder& out) const {
    out.object([&] { out.member("data", data); });
  }
};

}  // namespace quorvo
