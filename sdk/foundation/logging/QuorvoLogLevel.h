#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvo {

/// Lines have the levels `verbose` to `error`. As an output level, `none` lets no line pass, and any other
/// number still works as a threshold.
enum class QuorvoLogLevel : std::int64_t { verbose = 0, debug, info, warning, error, none };

inline constexpr std::array allLogLevels = {QuorvoLogLevel::verbose, QuorvoLogLevel::debug,
                                            QuorvoLogLevel::info,    QuorvoLogLevel::warning,
                                            QuorvoLogLevel::error,   QuorvoLogLevel::none};

/// Nothing for a number that is no level.
constexpr std::optional<QuorvoLogLevel> makeLogLevel(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue >= std::ssize(allLogLevels)) return std::nullopt;
  return allLogLevels[rawValue];
}

/// A threshold outside the levels reads as the nearest one.
constexpr std::string_view description(QuorvoLogLevel level) {
  constexpr std::string_view texts[] = {"Verbose", "Debug", "Info", "Warning", "Error", "None"};
  return texts[static_cast<std::size_t>(std::clamp(level, allLogLevels.front(), allLogLevels.back()))];
}

/// How the host receives log lines: on the main thread, one at a time, in order.
using LogHandle = std::function<void(const std::string& line, QuorvoLogLevel level)>;

}  // namespace quorvo
