#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quorvo::test {

/// A new, empty folder that is removed with all it holds, by the process that made it: a child that a fork
/// made and that exits leaves it to its parent.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  pid_t maker_;
};

/// Names the folder of a test program's own files, which its children inherit.
constexpr char homeVariable[] = "QUORVO_TEST_HOME";

/// Empty when the file cannot be read.
std::string readFile(const std::filesystem::path& path);

/// Creates the folders above it as needed.
void writeFile(const std::filesystem::path& path, std::string_view content);

}  // namespace quorvo::test
