#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

// The small enumerations of the exchanges with the agent.
namespace quorvo {

/// What the agent accepts. The library sends only the last three.
enum class UsageEventKind {
  launch,
  terminate,
  activate,
  deactivate,
  heartBeatActive,
  heartBeatInactive,
  signIn,
  signOut,
  userInteraction,
};

/// The text that the agent gets.
constexpr std::string_view rawValue(UsageEventKind kind) {
  constexpr std::string_view texts[] = {"launch",     "terminate",         "activate",
                                        "deactivate", "heart-beat-active", "heart-beat-inactive",
                                        "sign-in",    "sign-out",          "user-interaction"};
  return texts[std::to_underlying(kind)];
}

enum class ShowReleaseNotes {
  undefined,  ///< Ask the agent whether they are due.
  show,
  doNotShow,
};

enum class QuorvoEmailSharingResponse : std::int64_t {
  absent = 0,
  madeChoice = 1,
  askLater = 2,
  undefined = std::numeric_limits<std::int64_t>::max(),
};

/// A number that is no response is `undefined`.
constexpr QuorvoEmailSharingResponse makeEmailSharingResponse(std::int64_t rawValue) {
  using enum QuorvoEmailSharingResponse;
  auto response = static_cast<QuorvoEmailSharingResponse>(rawValue);
  return response >= absent && response <= askLater ? response : undefined;
}

constexpr std::string_view description(QuorvoEmailSharingResponse response) {
  switch (response) {
    case QuorvoEmailSharingResponse::absent: return "No response yet";
    case QuorvoEmailSharingResponse::madeChoice: return "Customer made a choice";
    case QuorvoEmailSharingResponse::askLater: return "Ask later";
    default: return "Undefined";
  }
}

/// The pages that an error's alert can lead to.
enum class RecoveryUrlKey { account, support, rateLimits };

/// Its key in the agent's table.
constexpr std::string_view rawValue(RecoveryUrlKey key) {
  constexpr std::string_view texts[] = {"view-account", "online-help", "rate-limits"};
  return texts[std::to_underlying(key)];
}

/// Nothing for a text that is not exactly a key.
constexpr std::optional<RecoveryUrlKey> makeRecoveryUrlKey(std::string_view text) {
  for (auto key : {RecoveryUrlKey::account, RecoveryUrlKey::support, RecoveryUrlKey::rateLimits})
    if (rawValue(key) == text) return key;
  return std::nullopt;
}

}  // namespace quorvo
