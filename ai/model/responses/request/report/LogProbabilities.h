#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The log probability of one output token, with its likeliest alternatives.
struct LogProbabilities {
  struct LogProbability {
    std::vector<std::uint8_t> bytes;
    double logprob{};
    std::string token;

    bool operator==(const LogProbability&) const = default;
    static const json::Fields<LogProbability> codingKeys;
  };

  std::vector<std::uint8_t> bytes;
  double logprob{};
  std::string token;
  std::vector<LogProbability> topLogprobs;

  bool operator==(const LogProbabilities&) const = default;
  static const json::Fields<LogProbabilities> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
