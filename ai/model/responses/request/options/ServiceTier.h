/*
 * Defines the service tiers that a request can name, as a closed enum over their JSON strings.
 */
#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct ServiceTierCases {
  // The trailing underscores avoid the keywords auto and default; the strings below go without
  // them.
  enum Case { auto_, default_, flex, priority, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"},
      {default_, "default"},
      {flex, "flex"},
      {priority, "priority"},
  };
};

}  // namespace detail

using ServiceTier = ClosedEnum<detail::ServiceTierCases>;

}  // namespace quorvo::QuorvoAIAPI::Responses
