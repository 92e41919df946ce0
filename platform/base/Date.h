#pragma once

#include <chrono>

namespace quorvo::platform {

/// A span of time in seconds. Chrono literals convert to it.
using Seconds = std::chrono::duration<double>;

/// A point in time. A double holds any number of seconds that a server can send, without overflow.
using Date = std::chrono::time_point<std::chrono::system_clock, Seconds>;

constexpr Date dateSince1970(double seconds) { return Date(Seconds(seconds)); }
constexpr double secondsSince1970(Date date) { return date.time_since_epoch().count(); }
inline Date currentDate() { return std::chrono::system_clock::now(); }

}  // namespace quorvo::platform

namespace quorvo {
using platform::Date;
using platform::Seconds;
}  // namespace quorvo
