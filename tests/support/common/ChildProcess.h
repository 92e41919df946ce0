#pragma once

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace quorvo::test {

/// A program that a test talks to line by line. It inherits the environment, and standard error unless that
/// is kept, in which case what it wrote follows the test's own errors once it has gone; it is killed with
/// this object or with the thread that started it. A program that cannot be run is an error of the system,
/// and one that is not there names the script that installs it.
class ChildProcess {
 public:
  /// Where its standard error goes: to the test's, or kept for `whyItEnded`.
  enum class Errors { shown, kept };

  explicit ChildProcess(std::vector<std::string> command, Errors errors = Errors::shown);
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
  /// Whether it has ended, without waiting.
  bool hasEnded();
  /// Waits for it to end, and says why it did: the last line of its kept errors, or its status.
  std::string whyItEnded();

 private:
  int id_ = 0;
  int errors_ = -1;
  int input_ = -1;
  std::FILE* output_ = nullptr;
  std::optional<int> status_;

  /// Whether it has ended, once `waitpid` with `options` has been asked.
  bool reap(int options);
  std::string keptErrors() const;
};

}  // namespace quorvo::test
