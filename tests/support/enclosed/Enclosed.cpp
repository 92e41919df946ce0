// enclosed -- COMMAND [ARGUMENT...]: runs a test with a journal and a temporary folder of its own.
//
// The command runs in a mount namespace in which /run/systemd/journal is a folder of ours, in memory, so
// that what it and the processes it starts send to the journal's socket comes here, and not to the system's.
// Each entry goes, as one JSON object a line with its fields as strings, to the file that QUORVO_TEST_JOURNAL
// names to the command; after a command that failed, its last entries follow its output. What goes to syslog
// through /dev/log, which points into that folder where the system has a journal, is dropped. TMPDIR names a
// folder in that one too. The folder and all in it go with the namespace, however the command ends; so does
// what is made in /tmp where the system has no /tmp/.X11-unix, which a display server would make there.
//
// Where the system refuses such a namespace, the command runs in the system's, with QUORVO_TEST_JOURNAL
// empty, after a line that says why; TMPDIR then names a new folder in the one it named before, removed with
// all in it once the command has ended. This program ends as the command did, or with 127 and the cause where
// it could not run it.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/enclosed/Entries.h"

namespace quorvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

constexpr std::string_view journalFolder = "/run/systemd/journal";
/// A display server makes it, and leaves it, where the system has not.
constexpr std::string_view displaySockets = "/tmp/.X11-unix";

/// More than a datagram can hold with a sender's default buffer; a longer one is read cut.
constexpr std::size_t longestEntry = 256 << 10;
/// More entries than a system lets wait at a socket (512 where the journal runs, ten by default).
constexpr std::size_t mostQueued = 4096;

/// Why the system makes the test no journal of its own.
struct NoJournal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void check(int result, const std::string& what) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), what);
}

void writeFile(const std::string& path, std::string_view text) {
  int file = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  check(file, path);
  ssize_t written = write(file, text.data(), text.size());
  int error = errno;
  close(file);
  if (written < 0) throw std::system_error(error, std::generic_category(), path);
}

/// Gives this process a mount namespace of its own, whose mounts stay in it. Without the right to mount
/// there, a user namespace of its own gives it, with the same user and group inside as outside.
void enterNamespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    std::string user = std::to_string(geteuid()), group = std::to_string(getegid());
    check(unshare(CLONE_NEWUSER | CLONE_NEWNS), "Cannot make a user namespace");
    writeFile("/proc/self/setgroups", "deny");
    writeFile("/proc/self/uid_map", user + ' ' + user + " 1");
    writeFile("/proc/self/gid_map", group + ' ' + group + " 1");
  }
  check(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), "Cannot make the mounts private");
}

/// Binds each entry of the folder `original` over an empty one of its kind in `folder`, or makes the same
/// link, so that the folder shows what the original did.
void bindBack(int original, const fs::path& folder) {
  DIR* entries = fdopendir(dup(original));
  if (!entries) check(-1, folder);
  while (const dirent* entry = readdir(entries)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    fs::path place = folder / name;
    // An entry that goes while the folder is read is not bound back.
    auto went = [&](int result) {
      if (result >= 0) return false;
      if (errno != ENOENT) check(-1, place);
      return true;
    };
    struct stat found{};
    if (went(fstatat(original, name.c_str(), &found, AT_SYMLINK_NOFOLLOW))) continue;
    if (S_ISLNK(found.st_mode)) {
      std::string target(PATH_MAX, '\0');
      ssize_t length = readlinkat(original, name.c_str(), target.data(), target.size());
      if (went(static_cast<int>(length))) continue;
      target.resize(length);
      check(symlink(target.c_str(), place.c_str()), place);
      continue;
    }
    if (S_ISDIR(found.st_mode)) {
      check(mkdir(place.c_str(), 0700), place);
    } else {
      int file = open(place.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      check(file, place);
      close(file);
    }
    std::string source = "/proc/self/fd/" + std::to_string(original) + '/' + name;
    if (went(mount(source.c_str(), place.c_str(), nullptr, MS_BIND | MS_REC, nullptr))) remove(place.c_str());
  }
  closedir(entries);
}

/// Mounts a folder of ours, in memory and in this namespace alone, over the folder `existing`, with its mode.
/// With `keepsEntries`, each of its entries is bound back, so that only what is made there from now on is
/// new.
void mountOver(const fs::path& existing, bool keepsEntries) {
  struct stat found{};
  check(stat(existing.c_str(), &found), existing);
  int original = open(existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  check(original, existing);
  char options[32];
  std::snprintf(options, sizeof options, "mode=%o", found.st_mode & 07777);
  check(mount("tmpfs", existing.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options), existing);
  if (keepsEntries) bindBack(original, existing);
  close(original);
}

/// Puts an empty folder of ours at the absolute path `folder`, in this namespace alone. Where it or a parent
/// is missing, the nearest parent that exists is replaced instead, with its entries bound back, so that only
/// the missing folders are new. Nothing is made on the system's own file systems.
void standIn(const fs::path& folder) {
  fs::path existing = folder;
  std::vector<fs::path> missing;
  struct stat found{};
  while (stat(existing.c_str(), &found) != 0) {
    if (errno != ENOENT || existing.parent_path() == "/") check(-1, existing);
    missing.push_back(existing.filename());
    existing = existing.parent_path();
  }
  if (!S_ISDIR(found.st_mode)) throw std::system_error(ENOTDIR, std::generic_category(), existing);
  mountOver(existing, !missing.empty());

  for (auto name = missing.rbegin(); name != missing.rend(); ++name) {
    existing /= *name;
    // Whatever the umask, as the system's own folders there are.
    check(mkdir(existing.c_str(), 0700), existing);
    check(chmod(existing.c_str(), 0755), existing);
  }
}

/// Binds `journal` at `path` for every user, as the system's journal is.
void listen(int journal, const fs::path& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  path.native().copy(address.sun_path, sizeof address.sun_path - 1);
  check(bind(journal, reinterpret_cast<sockaddr*>(&address), sizeof address), path);
  check(chmod(path.c_str(), 0666), path);
}

/// Names `folder` in TMPDIR from now on. As root, a test runs some of its processes as another user, who
/// makes folders there as in /tmp.
void holdTemporaryFiles(const fs::path& folder) {
  if (geteuid() == 0) check(chmod(folder.c_str(), 01777), folder);
  setenv("TMPDIR", folder.c_str(), 1);
}

/// A test that runs enclosed.
struct Enclosure {
  pid_t child = -1;
  /// Readable once the test has ended.
  int ended = -1;
  /// The file of its entries, which the test reads; -1 where it sends them to the system's journal.
  int entries = -1;
};

void sendFile(int channel, int file) {
  char byte = 0;
  iovec part{.iov_base = &byte, .iov_len = 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof file)]{};
  msghdr message{.msg_iov = &part, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  *header = {.cmsg_len = CMSG_LEN(sizeof file), .cmsg_level = SOL_SOCKET, .cmsg_type = SCM_RIGHTS};
  std::memcpy(CMSG_DATA(header), &file, sizeof file);
  check(static_cast<int>(sendmsg(channel, &message, MSG_NOSIGNAL)), "Cannot hand on the file of entries");
}

/// The file that came with the message on `channel`, else -1, with the message's text in `text`.
int receiveFile(int channel, std::string& text) {
  text.resize(1024);
  int file = -1;
  iovec part{.iov_base = text.data(), .iov_len = text.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof file)]{};
  msghdr message{.msg_iov = &part, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
  ssize_t size = 0;
  while ((size = recvmsg(channel, &message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
  }
  text.resize(std::max<ssize_t>(size, 0));
  if (cmsghdr* header = CMSG_FIRSTHDR(&message); header && header->cmsg_type == SCM_RIGHTS)
    std::memcpy(&file, CMSG_DATA(header), sizeof file);
  return file;
}

[[noreturn]] void run(char** command) {
  execvp(command[0], command);
  std::fprintf(stderr, "enclosed: cannot run %s: %s\n", command[0], std::strerror(errno));
  _exit(127);
}

/// Forks a child that ends with this program, as when the test's time is up.
pid_t startChild() {
  pid_t parent = getpid();
  pid_t child = fork();
  check(child, "Cannot start the test");
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
  }
  return child;
}

/// How the child that runs the test starts its reason for running none, when it cannot make its journal.
constexpr char refused = 'r';
constexpr char failed = 'f';

/// Whether the system refuses the namespace, or the mounts in it, as a container or a policy may, or has used
/// up the namespaces that it allows.
bool isRefusal(int error) {
  return error == EPERM || error == EACCES || error == ENOSYS || error == EINVAL || error == ENOSPC;
}

/// In the child that runs the test: makes its journal and temporary folder, hands the file of entries to this
/// program on `channel`, or else the reason there is none, and runs `command`.
[[noreturn]] void runEnclosed(char** command, int journal, int channel) {
  fs::path entries = fs::path(journalFolder) / "entries";
  fs::path temporary = fs::path(journalFolder) / "tmp";
  try {
    enterNamespace();
    standIn(journalFolder);
    if (!fs::exists(displaySockets)) mountOver(fs::path(displaySockets).parent_path(), true);
    listen(journal, fs::path(journalFolder) / "socket");
    check(mkdir(temporary.c_str(), 0700), temporary);
    holdTemporaryFiles(temporary);
    int file = open(entries.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    check(file, entries);
    sendFile(channel, file);
  } catch (const std::system_error& error) {
    std::string reason = std::string(1, isRefusal(error.code().value()) ? refused : failed) + error.what();
    (void)!send(channel, reason.data(), reason.size(), MSG_NOSIGNAL);
    _exit(127);
  }
  setenv("QUORVO_TEST_JOURNAL", entries.c_str(), 1);
  run(command);
}

/// Starts `command` with a journal of its own, whose socket `journal` reads. Where the system refuses such a
/// journal, what it said is thrown as `NoJournal`, and any other cause as an error, once the child that tried
/// has ended.
Enclosure startEnclosed(char** command, int journal) {
  check(journal, "Cannot make a socket");
  int channel[2];
  check(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel), "Cannot make a socket pair");
  Enclosure enclosure{.child = startChild()};
  if (enclosure.child == 0) {
    close(channel[0]);
    runEnclosed(command, journal, channel[1]);
  }
  close(channel[1]);
  // Through syscall, since the header of glibc 2.36 declares pidfd_open without C linkage.
  enclosure.ended = static_cast<int>(syscall(SYS_pidfd_open, enclosure.child, 0));
  int watching = errno;
  std::string reason;
  enclosure.entries = receiveFile(channel[0], reason);
  close(channel[0]);
  if (enclosure.ended < 0 || enclosure.entries < 0) {
    kill(enclosure.child, SIGKILL);
    waitpid(enclosure.child, nullptr, 0);
    if (enclosure.ended < 0)
      throw std::system_error(watching, std::generic_category(), "Cannot watch the test");
    close(enclosure.ended);
    if (reason.empty()) throw std::runtime_error("The test ended before it ran");
    if (reason.front() == refused) throw NoJournal(reason.substr(1));
    throw std::runtime_error(reason.substr(1));
  }
  return enclosure;
}

/// Starts `command` as it is, with the system's journal.
Enclosure startInTheSystemsJournal(char** command) {
  Enclosure enclosure{.child = startChild()};
  if (enclosure.child == 0) {
    setenv("QUORVO_TEST_JOURNAL", "", 1);
    run(command);
  }
  return enclosure;
}

/// Reads what comes to `journal` until the test ends, and gives its wait status.
int collect(const Enclosure& enclosure, int journal, Entries& entries) {
  if (enclosure.entries >= 0) {
    std::string entry(longestEntry, '\0');
    // A process that never stops sending holds this program only until the test ends.
    auto drain = [&] {
      for (std::size_t read = 0; read < mostQueued; ++read) {
        ssize_t size = recv(journal, entry.data(), entry.size(), MSG_DONTWAIT);
        if (size < 0) return;
        entries.add({entry.data(), static_cast<std::size_t>(size)});
      }
    };
    pollfd events[] = {{.fd = journal, .events = POLLIN}, {.fd = enclosure.ended, .events = POLLIN}};
    while (poll(events, 2, -1) < 0 || !(events[1].revents & POLLIN)) drain();
    drain();
  }
  int status = 0;
  while (waitpid(enclosure.child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

/// Makes a folder of the test's own in the temporary folder, and names it in TMPDIR from now on, for a test
/// that runs in the system's namespace.
fs::path makeTemporaryFolder() {
  const char* outer = std::getenv("TMPDIR");
  std::string pattern = fs::absolute(outer && *outer ? outer : "/tmp") / "quorvo-test-XXXXXX";
  if (!mkdtemp(pattern.data()))
    check(-1, "Cannot make a temporary folder in " + fs::path(pattern).parent_path().native());
  holdTemporaryFiles(pattern);
  return pattern;
}

void removeTemporaryFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
  if (error)
    std::fprintf(stderr, "enclosed: cannot remove %s: %s\n", folder.c_str(), error.message().c_str());
}

pid_t child = 0;

/// What a terminal sends reaches the test by itself, and this program waits for the test to end; a request to
/// end sent to this program alone is handed on.
void handOn(int signal) { kill(child, signal); }

[[noreturn]] void endAs(int status) {
  if (WIFSIGNALED(status)) {
    // A core of this program would tell nothing.
    rlimit none{};
    setrlimit(RLIMIT_CORE, &none);
    std::signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
    _exit(128 + WTERMSIG(status));
  }
  std::exit(WEXITSTATUS(status));
}

}  // namespace
}  // namespace quorvo::test

int main(int argc, char** argv) {
  using namespace quorvo::test;

  if (argc < 3 || argv[1] != "--"sv) {
    std::fputs("usage: enclosed -- COMMAND [ARGUMENT...]\n", stderr);
    return 2;
  }
  char** command = argv + 2;
  fs::path folder;
  int journal = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  Enclosure enclosure;
  try {
    try {
      enclosure = startEnclosed(command, journal);
    } catch (const NoJournal& reason) {
      std::fprintf(stderr, "enclosed: %s; the test's journal is the system's.\n", reason.what());
      folder = makeTemporaryFolder();
      enclosure = startInTheSystemsJournal(command);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "enclosed: %s\n", error.what());
    if (!folder.empty()) removeTemporaryFolder(folder);
    return 127;
  }

  child = enclosure.child;
  for (int signal : {SIGINT, SIGQUIT, SIGHUP}) std::signal(signal, SIG_IGN);
  std::signal(SIGTERM, handOn);
  Entries entries(enclosure.entries);
  int status = collect(enclosure, journal, entries);
  if (!folder.empty()) removeTemporaryFolder(folder);
  if (status != 0) entries.show();
  endAs(status);
}
