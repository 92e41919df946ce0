#pragma once

#include <cstdint>
#include <optional>

namespace quorvo {

/// What the host may report of its user.
enum class QuorvoUsageEvent : std::int64_t { signIn = 0, signOut = 1, userInteraction = 2 };

/// Nothing for a number that is no event.
constexpr std::optional<QuorvoUsageEvent> makeUsageEvent(std::int64_t rawValue) {
  auto event = static_cast<QuorvoUsageEvent>(rawValue);
  if (event < QuorvoUsageEvent::signIn || event > QuorvoUsageEvent::userInteraction) return std::nullopt;
  return event;
}

}  // namespace quorvo
