#include "tests/support/common/ThreadLimit.h"

#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {
namespace {

/// One of the system's users that runs no process, since a bus daemon drops a peer whose user it cannot look
/// up. Others that refuse all threads may share it.
std::optional<uid_t> idleListedUser() {
  std::set<uid_t> busy;
  for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    if (struct stat status{}; stat(entry.path().c_str(), &status) == 0) busy.insert(status.st_uid);
  std::vector<uid_t> idle;
  setpwent();
  while (const passwd* user = getpwent())
    if (user->pw_uid != 0 && !busy.contains(user->pw_uid)) idle.push_back(user->pw_uid);
  endpwent();
  if (idle.empty()) return std::nullopt;
  return idle[static_cast<std::size_t>(getpid()) % idle.size()];
}

/// Gives the folder of the process's own files, and all it holds, to the user.
void handHomeTo(uid_t user) {
  const char* home = std::getenv(homeVariable);
  if (!home) return;
  lchown(home, user, user);
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(home, error), end; !error && entry != end;
       entry.increment(error))
    lchown(entry->path().c_str(), user, user);
}

/// Keeps, of root's rights, the one to read and search every folder, also for the programs that it runs,
/// where root has it, as a container's root may not; and no other.
void keepReadingEverything() {
  __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
  rights[0].effective = rights[0].permitted = rights[0].inheritable = 1U << CAP_DAC_READ_SEARCH;
  if (syscall(SYS_capset, &header, rights) == 0) {
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_DAC_READ_SEARCH, 0, 0);
    return;
  }
  rights[0] = {};
  syscall(SYS_capset, &header, rights);
}

/// Makes the process a user of the system whose threads are counted; why it cannot, if it cannot.
std::optional<std::string> becomeAnIdleUser() {
  std::optional<uid_t> user = idleListedUser();
  if (!user) return "Every user of the system runs a process, and root's threads are never refused.";
  handHomeTo(*user);
  if (prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) != 0 || setgroups(0, nullptr) != 0 ||
      setresgid(*user, *user, *user) != 0 || setresuid(*user, *user, *user) != 0)
    return std::string("Root cannot become a user of the system whose threads are counted: ") +
           std::strerror(errno);
  keepReadingEverything();
  return std::nullopt;
}

}  // namespace

ThreadLimit::ThreadLimit() {
  if (geteuid() == 0) unavailable_ = becomeAnIdleUser();
  getrlimit(RLIMIT_NPROC, &previous_);
}

void ThreadLimit::hold() {
  rlimit none = {0, previous_.rlim_max};
  setrlimit(RLIMIT_NPROC, &none);
}

void ThreadLimit::lift() { setrlimit(RLIMIT_NPROC, &previous_); }

}  // namespace quorvo::test
