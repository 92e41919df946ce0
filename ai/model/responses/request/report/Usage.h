/*
 * Holds the token counts of a response as plain comparable data, with separate optional structs
 * for the input and output breakdowns.
 */
#pragma once

#include "platform/json/Coding.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct CachedTokenDetails {
  std::int64_t cachedTokens{};

  bool operator==(const CachedTokenDetails&) const = default;
  static const json::Fields<CachedTokenDetails> codingKeys;
};

struct ReasoningTokenDetails {
  std::int64_t reasoningTokens{};

  bool operator==(const ReasoningTokenDetails&) const = default;
  static const json::Fields<ReasoningTokenDetails> codingKeys;
};

}  // namespace detail

/// The tokens that a response took.
struct Usage {
  using InputTokensDetails = detail::CachedTokenDetails;
  using OutputTokensDetails = detail::ReasoningTokenDetails;

  // Stored as its own number and not computed here from the input and output counts.
  std::int64_t totalTokens{};
  std::int64_t inputTokens{};
  // An empty optional means no breakdown, which differs from a breakdown that counts zero cached
  // tokens. The comparison below keeps the two apart.
  std::optional<InputTokensDetails> inputTokensDetails;
  std::int64_t outputTokens{};
  std::optional<OutputTokensDetails> outputTokensDetails;

  bool operator==(const Usage&) const = default;
  static const json::Fields<Usage> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
