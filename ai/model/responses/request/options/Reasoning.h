/*
 * Holds two independent, optional settings for the model's reasoning, each a closed enum with its
 * own table of JSON strings.
 */
#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// How hard the model thinks, and how much it tells of that.
struct Reasoning {
  struct EffortCases {
    // noEffort is a level of its own, sent as "none". It differs from an empty effort, which names
    // no level.
    enum Case { noEffort, minimal, low, medium, high, xHigh, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {noEffort, "none"}, {minimal, "minimal"}, {low, "low"},
        {medium, "medium"}, {high, "high"},       {xHigh, "xhigh"},
    };
  };
  using Effort = ClosedEnum<EffortCases>;

  struct SummaryCases {
    enum Case { auto_, concise, detailed, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {auto_, "auto"},
        {concise, "concise"},
        {detailed, "detailed"},
    };
  };
  using Summary = ClosedEnum<SummaryCases>;

  std::optional<Effort> effort;
  std::optional<Summary> summary;

  // Compares both optionals, so an empty effort is not equal to one that holds noEffort.
  bool operator==(const Reasoning&) const = default;
  static const json::Fields<Reasoning> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
