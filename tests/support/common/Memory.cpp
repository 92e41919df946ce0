#include "tests/support/common/Memory.h"

#include <string>

#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {

std::int64_t processStatusKilobytes(std::string_view field) {
  const std::string status = readFile("/proc/self/status");
  const std::size_t line = status.find("\n" + std::string(field) + ':');
  return std::stoll(status.substr(line + field.size() + 2));
}

}  // namespace quorvo::test
