#include "tests/support/common/ThreadLimit.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/Error.h"

namespace quorvo::test {

ThreadLimit::ThreadLimit() {
  if (geteuid() == 0) {
    // Far above the identifiers of people and of system accounts.
    auto user = static_cast<uid_t>(0x40000000 + getpid());
    if (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0)
      throw platform::Error::posix(errno, "Cannot become a user of its own");
  }
  getrlimit(RLIMIT_NPROC, &previous_);
}

void ThreadLimit::hold() {
  rlimit none = {0, previous_.rlim_max};
  setrlimit(RLIMIT_NPROC, &none);
}

void ThreadLimit::lift() { setrlimit(RLIMIT_NPROC, &previous_); }

}  // namespace quorvo::test
