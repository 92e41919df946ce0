#pragma once

#include <ctime>

namespace quorvo::platform {

/// The calendar date and time of day of a second since 1970, in the process's time zone.
/// Callable from any thread.
std::tm localTime(std::time_t second);

}  // namespace quorvo::platform
