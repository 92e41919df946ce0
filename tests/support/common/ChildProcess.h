#pragma once

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace quorvo::test {

/// A program that a test talks to line by line. It inherits the environment and standard error, and is
/// killed with this object or with the thread that started it.
class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> command);
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  /// The next line of its output, without the line feed; nothing at the end.
  std::optional<std::string> readLine();
  /// Closes its input, and reads its output to the end.
  std::string readAll();
  void write(std::string_view text);
  void closeInput();

  void signal(int number) const;
  /// Its exit status, or 128 plus the signal that ended it.
  int wait();

 private:
  int id_ = 0;
  int input_ = -1;
  std::FILE* output_ = nullptr;
  std::optional<int> status_;
};

}  // namespace quorvo::test
