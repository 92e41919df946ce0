/*
 * Reads the process's own memory figures from `/proc` and holds the growth of its peak to a limit.
 */
#include "tests/support/common/Memory.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {

std::int64_t processStatusKilobytes(std::string_view field) {
  const std::string status = readFile("/proc/self/status");
  // The line feed and the colon make the whole field name match, not a part of another.
  const std::size_t line = status.find("\n" + std::string(field) + ':');
  // Skips the name and those two characters; `stoll` passes over the blanks and stops at the unit.
  return std::stoll(status.substr(line + field.size() + 2));
}

void expectPeakGrowthSince(std::int64_t before, std::int64_t mostKilobytes) {
  const std::int64_t growth = processStatusKilobytes("VmHWM") - before;
  testing::Test::RecordProperty("peakGrowthKilobytes", std::to_string(growth));
  if (!hasOwnAllocator) EXPECT_LE(growth, mostKilobytes);
}

}  // namespace quorvo::test
