#pragma once

#include <cstdint>
#include <string_view>

namespace quorvo::test {

/// A sanitizer's allocator and shadow memory make the process's figures its own as much as the program's.
#if defined(__has_feature)
inline constexpr bool hasOwnAllocator = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
inline constexpr bool hasOwnAllocator = false;
#endif

/// A figure of `/proc/self/status` in kilobytes, such as "RssAnon" or "VmHWM".
std::int64_t processStatusKilobytes(std::string_view field);

/// How far the process's peak has grown since it was `before`, recorded as the test's "peakGrowthKilobytes";
/// held to `mostKilobytes` where the process's figures are the program's own.
void expectPeakGrowthSince(std::int64_t before, std::int64_t mostKilobytes);

}  // namespace quorvo::test
