// enclosed -- COMMAND [ARGUMENT...]: runs a test with a journal and a temporary folder of its own.
//
// The command runs in a mount namespace in which /run/systemd/journal is a folder of ours, so that what it
// and the processes it starts send to the journal comes here, and not to the system's. Each entry goes, as
// one JSON object a line with its fields as strings, to the file that QUORVO_TEST_JOURNAL names to the
// command; the file is in that folder, and goes with the namespace. After a command that failed, its last
// entries follow its output. Where the system makes no such namespace, the command runs in the system's, with
// QUORVO_TEST_JOURNAL empty, after a line that says why.
//
// TMPDIR names a new folder in the one it named before, and the folder is removed with all in it once the
// command has ended, however it ended. This program ends as the command did.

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
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quorvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

constexpr std::string_view journalFolder = "/run/systemd/journal";

/// The file keeps the first entries up to this size, since it is memory and many tests run at once. A whole
/// run of the suite sends less than a megabyte.
constexpr std::size_t mostWritten = 16 << 20;
/// After a failure, the last entries are shown, each cut where a reader would stop reading.
constexpr std::size_t mostShown = 100;
constexpr std::size_t longestShown = 4096;
/// More than a datagram can hold with a sender's default buffer; a longer one is read cut.
constexpr std::size_t longestEntry = 256 << 10;
/// More entries than a system lets wait at a socket (512 where the journal runs, ten by default).
constexpr std::size_t mostQueued = 4096;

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
    struct stat found{};
    check(fstatat(original, name.c_str(), &found, AT_SYMLINK_NOFOLLOW), place);
    if (S_ISLNK(found.st_mode)) {
      std::string target(PATH_MAX, '\0');
      ssize_t length = readlinkat(original, name.c_str(), target.data(), target.size());
      check(static_cast<int>(length), place);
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
    check(mount(source.c_str(), place.c_str(), nullptr, MS_BIND | MS_REC, nullptr), place);
  }
  closedir(entries);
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

  int original = open(existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  check(original, existing);
  char options[32];
  std::snprintf(options, sizeof options, "mode=%o", found.st_mode & 07777);
  check(mount("tmpfs", existing.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options), existing);
  if (!missing.empty()) bindBack(original, existing);
  close(original);

  for (auto name = missing.rbegin(); name != missing.rend(); ++name) {
    existing /= *name;
    check(mkdir(existing.c_str(), 0755), existing);
  }
}

/// Binds `journal` at `path` for every user, as the system's journal is.
void listen(int journal, const fs::path& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  path.native().copy(address.sun_path, sizeof address.sun_path - 1);
  check(bind(journal, reinterpret_cast<sockaddr*>(&address), sizeof address), path);
  check(chmod(path.c_str(), 0666), path);
}

/// The length of the well-formed UTF-8 sequence that `text` starts with, or 0.
std::size_t sequenceLength(std::string_view text) {
  auto byte = [&](std::size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0U; };
  unsigned lead = byte(0);
  std::size_t length = lead > 0xf4 ? 0 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  // The second byte's range leaves out overlong forms, surrogates and code points past U+10FFFF.
  unsigned low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
  unsigned high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
  if (length == 0 || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t at = 2; at < length; ++at)
    if ((byte(at) & 0xc0) != 0x80) return 0;
  return length;
}

/// Appends `text` as a JSON string, in which what is no UTF-8 becomes U+FFFD.
void appendString(std::string& json, std::string_view text) {
  json.push_back('"');
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      std::size_t length = sequenceLength(text.substr(at));
      json.append(length ? text.substr(at, length) : "\\ufffd"sv);
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    if (byte == '"' || byte == '\\') {
      json.push_back('\\');
      json.push_back(static_cast<char>(byte));
    } else if (byte == '\n') {
      json.append("\\n");
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json.append(escaped);
    } else {
      json.push_back(static_cast<char>(byte));
    }
    ++at;
  }
  json.push_back('"');
}

/// An entry in the journal's own form, `NAME=value` lines or a name and a value with its length, as one line
/// of JSON. What follows a malformed field is left out.
std::string jsonLine(std::string_view entry) {
  std::string json = "{";
  while (!entry.empty()) {
    std::size_t end = entry.find('\n');
    if (end == std::string_view::npos) break;
    std::string_view name = entry.substr(0, end), value;
    entry.remove_prefix(end + 1);
    if (std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    } else {
      std::uint64_t size = 0;
      for (std::size_t at = 0; at < 8 && at < entry.size(); ++at)
        size |= std::uint64_t{static_cast<unsigned char>(entry[at])} << (8 * at);
      if (entry.size() < 8 || entry.size() - 8 <= size || entry[8 + size] != '\n') break;
      value = entry.substr(8, size);
      entry.remove_prefix(8 + size + 1);
    }
    if (name.empty()) continue;
    if (json.size() > 1) json.push_back(',');
    appendString(json, name);
    json.push_back(':');
    appendString(json, value);
  }
  return json + "}\n";
}

/// The entries of one run: each in the command's file, up to its bound, and the last few for a failure.
class Entries {
 public:
  explicit Entries(int file) : file_(file) {}

  void add(std::string_view entry) {
    std::string line = jsonLine(entry);
    ++count_;
    if (unwritten_ == 0 && written_ + line.size() <= mostWritten && writeAll(line))
      written_ += line.size();
    else
      ++unwritten_;
    last_.push_back(line.size() > longestShown ? line.substr(0, longestShown) + "… (cut)\n" : line);
    if (last_.size() > mostShown) last_.pop_front();
  }

  /// Shows the last entries on standard error, after how many there were.
  void show() const {
    if (last_.empty()) return;
    std::string last = count_ > last_.size() ? ", of which the last " + std::to_string(last_.size()) : "";
    std::fprintf(stderr, "enclosed: the test sent %zu %s to its journal%s:\n", count_,
                 count_ == 1 ? "entry" : "entries", last.c_str());
    for (const std::string& line : last_) std::fputs(line.c_str(), stderr);
    if (unwritten_ > 0)
      std::fprintf(stderr, "enclosed: the last %zu are not in QUORVO_TEST_JOURNAL, which holds %zu MiB.\n",
                   unwritten_, mostWritten >> 20);
  }

 private:
  bool writeAll(std::string_view text) const {
    while (!text.empty()) {
      ssize_t written = write(file_, text.data(), text.size());
      if (written < 0 && errno != EINTR) return false;
      text.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
  }

  int file_;
  std::size_t count_ = 0;
  std::size_t written_ = 0;
  std::size_t unwritten_ = 0;
  std::deque<std::string> last_;
};

/// A test that runs enclosed.
struct Enclosure {
  pid_t test = -1;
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

/// In the child that runs the test: makes its journal, hands the file of entries to this program on
/// `channel`, or else the reason there is none, and runs `command`.
[[noreturn]] void runEnclosed(char** command, int journal, int channel) {
  fs::path entries = fs::path(journalFolder) / "entries";
  try {
    enterNamespace();
    standIn(journalFolder);
    listen(journal, fs::path(journalFolder) / "socket");
    int file = open(entries.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    check(file, entries);
    sendFile(channel, file);
  } catch (const std::system_error& error) {
    std::string_view reason = error.what();
    (void)!send(channel, reason.data(), reason.size(), MSG_NOSIGNAL);
    _exit(127);
  }
  setenv("QUORVO_TEST_JOURNAL", entries.c_str(), 1);
  run(command);
}

/// Starts `command` with a journal of its own, whose socket `journal` reads. Where the system makes no such
/// journal, what it said is thrown, once the child that tried has ended.
Enclosure startEnclosed(char** command, int journal) {
  check(journal, "Cannot make a socket");
  int channel[2];
  check(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel), "Cannot make a socket pair");
  Enclosure enclosure{.test = startChild()};
  if (enclosure.test == 0) {
    close(channel[0]);
    runEnclosed(command, journal, channel[1]);
  }
  close(channel[1]);
  // Through syscall, since the header of glibc 2.36 declares pidfd_open without C linkage.
  enclosure.ended = static_cast<int>(syscall(SYS_pidfd_open, enclosure.test, 0));
  int watching = errno;
  std::string reason;
  enclosure.entries = receiveFile(channel[0], reason);
  close(channel[0]);
  if (enclosure.ended < 0 || enclosure.entries < 0) {
    kill(enclosure.test, SIGKILL);
    waitpid(enclosure.test, nullptr, 0);
    if (enclosure.ended < 0)
      throw std::system_error(watching, std::generic_category(), "Cannot watch the test");
    throw std::runtime_error(reason.empty() ? "The test ended before it ran" : reason);
  }
  return enclosure;
}

/// Starts `command` as it is, with the system's journal.
Enclosure startInTheSystemsJournal(char** command) {
  Enclosure enclosure{.test = startChild()};
  if (enclosure.test == 0) {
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
  while (waitpid(enclosure.test, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

/// Makes a folder of the test's own in the temporary folder, and names it in TMPDIR from now on.
fs::path makeTemporaryFolder() {
  const char* outer = std::getenv("TMPDIR");
  std::string pattern = fs::absolute(outer && *outer ? outer : "/tmp") / "quorvo-test-XXXXXX";
  if (!mkdtemp(pattern.data()))
    check(-1, "Cannot make a temporary folder in " + fs::path(pattern).parent_path().native());
  // As root, a test runs some of its processes as another user, who makes folders here as in /tmp.
  if (geteuid() == 0) check(chmod(pattern.c_str(), 01777), pattern);
  setenv("TMPDIR", pattern.c_str(), 1);
  return pattern;
}

void removeTemporaryFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
  if (error)
    std::fprintf(stderr, "enclosed: cannot remove %s: %s\n", folder.c_str(), error.message().c_str());
}

pid_t test = 0;

/// A signal that a terminal sends reaches the test by itself; one sent to this program alone is handed on.
void handOn(int signal) { kill(test, signal); }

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
    folder = makeTemporaryFolder();
    try {
      enclosure = startEnclosed(command, journal);
    } catch (const std::runtime_error& error) {
      std::fprintf(stderr, "enclosed: %s; the test's journal is the system's.\n", error.what());
      enclosure = startInTheSystemsJournal(command);
    }
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "enclosed: %s\n", error.what());
    if (!folder.empty()) removeTemporaryFolder(folder);
    return 127;
  }

  test = enclosure.test;
  for (int signal : {SIGINT, SIGQUIT, SIGHUP}) std::signal(signal, SIG_IGN);
  std::signal(SIGTERM, handOn);
  Entries entries(enclosure.entries);
  int status = collect(enclosure, journal, entries);
  removeTemporaryFolder(folder);
  if (status != 0) entries.show();
  endAs(status);
}
