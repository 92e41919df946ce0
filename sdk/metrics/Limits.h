#pragma once

#include <cstddef>

// What the health metrics keep while events wait to be sent, and what they read of the statistics service.
// Each figure lies far beyond what a working host comes to, and low enough that a host whose calls fail
// without end does not keep its failures.
namespace quorvo {

/// The events that wait for the next flush. Five minutes of calls that fail one after another come to a few
/// hundred; past this the oldest are dropped.
inline constexpr std::size_t mostBufferedMetricsEvents = 1000;

/// The same in the bytes that the waiting events hold. An AI error's event holds a few short texts, about a
/// kilobyte, but an error of another kind may be described at length.
inline constexpr std::size_t mostBufferedMetricsBytes = 4UZ * 1024 * 1024;

/// The statistics service answers with an empty object, which nothing reads.
inline constexpr std::size_t mostStatisticsAnswerBytes = 64UZ * 1024;

}  // namespace quorvo
