#pragma once

#include <sys/resource.h>

namespace quorvo::test {

/// Has the system refuse the process every new thread, for real, while the limit holds. The threads of
/// root are never refused, so a process of root becomes, for the rest of its life, a user of the system that
/// ran nothing: what it starts then, such as a bus, is that user's too. Threads that run go on.
class ThreadLimit {
 public:
  /// Limits nothing yet.
  ThreadLimit();
  ThreadLimit(const ThreadLimit&) = delete;
  ~ThreadLimit() { lift(); }

  void hold();
  void lift();

 private:
  rlimit previous_{};
};

}  // namespace quorvo::test
