#include "tests/support/common/ThreadLimit.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/base/Error.h"

namespace quorvo::test {
namespace {

/// One of the system's users that runs no process, since a bus daemon drops a peer whose user it cannot look
/// up. Others that refuse all threads may share it.
uid_t idleListedUser() {
  std::set<uid_t> busy;
  for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    if (struct stat status{}; stat(entry.path().c_str(), &status) == 0) busy.insert(status.st_uid);
  std::vector<uid_t> idle;
  setpwent();
  while (const passwd* user = getpwent())
    if (user->pw_uid != 0 && !busy.contains(user->pw_uid)) idle.push_back(user->pw_uid);
  endpwent();
  if (idle.empty()) throw platform::Error::posix(ESRCH, "No user of the system is idle");
  return idle[static_cast<std::size_t>(getpid()) % idle.size()];
}

}  // namespace

ThreadLimit::ThreadLimit() {
  if (geteuid() == 0) {
    uid_t user = idleListedUser();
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
