#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>

namespace quorvo::test {

/// Has the system refuse the process every new thread, for real, while the limit holds. The threads of
/// root are never refused, so a process of root becomes, for the rest of its life, a user of the system that
/// ran nothing: what it starts then, such as a bus, is that user's too. That user keeps root's right to read
/// and search every folder where root has it, which its programs inherit, so that a checkout that only root
/// may enter serves as well; and it takes over the folder of the process's own files, so as to remove it.
/// Threads that run go on.
class ThreadLimit {
 public:
  /// Limits nothing yet. Make it before the test makes folders of its own.
  ThreadLimit();
  ThreadLimit(const ThreadLimit&) = delete;
  ~ThreadLimit() { lift(); }

  /// Why the system offers this process no way to be refused threads, where it offers none.
  const std::optional<std::string>& unavailable() const { return unavailable_; }

  void hold();
  void lift();

 private:
  rlimit previous_{};
  std::optional<std::string> unavailable_;
};

}  // namespace quorvo::test
