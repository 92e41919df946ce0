/*
 * Makes a uniquely named folder under the system's temporary path and removes it again, and reads
 * and writes whole files in binary, so that their bytes stay unchanged.
 */
#include "tests/support/common/TemporaryFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/Error.h"

namespace quorvo::test {

TemporaryFolder::TemporaryFolder() : maker_(getpid()) {
  std::string pattern = std::filesystem::temp_directory_path() / "quorvo-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so `pattern` is the real path only after
  // this call.
  if (!mkdtemp(pattern.data())) throw platform::Error::posix(errno, pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (getpid() != maker_) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
  std::ostringstream content;
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace quorvo::test
