#include "platform/desktop/Subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

#include "platform/base/Error.h"
#include "platform/base/Limits.h"
#include "platform/base/Subscription.h"

namespace quorvo::platform {
namespace {

std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers(texts.size() + 1);
  std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
  return pointers;
}

std::vector<std::string> hostEnvironmentWith(const std::vector<std::string>& replacements) {
  std::vector<std::string> environment = replacements;
  for (char** next = environ; next && *next; ++next) {
    std::string_view entry = *next;
    std::string_view name = entry.substr(0, entry.find('=') + 1);
    if (std::ranges::none_of(replacements, [name](const std::string& own) { return own.starts_with(name); }))
      environment.emplace_back(entry);
  }
  return environment;
}

/// Gives 0 or an `errno` value. A negative `output` stands for none.
int launch(pid_t& identifier, char* const* arguments, char* const* environment, int output, bool isDetached) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  Subscription releaseFiles([&files] { posix_spawn_file_actions_destroy(&files); });
  int failure = output < 0 ? posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_RDWR, 0)
                           : posix_spawn_file_actions_adddup2(&files, output, STDOUT_FILENO);
  for (int unused : {STDIN_FILENO, STDERR_FILENO})
    if (!failure) failure = posix_spawn_file_actions_addopen(&files, unused, "/dev/null", O_RDWR, 0);
  if (!failure) failure = posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  if (failure) return failure;

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  Subscription releaseAttributes([&attributes] { posix_spawnattr_destroy(&attributes); });
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(
      &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | (isDetached ? POSIX_SPAWN_SETSID : 0));

  return posix_spawnp(&identifier, arguments[0], &files, &attributes, arguments, environment);
}

}  // namespace

Subprocess::Subprocess(Command command) {
  std::vector<std::string> environment = hostEnvironmentWith(command.environment);
  std::array ends{-1, -1};
  if (!command.isDetached && pipe2(ends.data(), O_CLOEXEC) != 0)
    throw Error::posix(errno, command.arguments.front());

  int failure = launch(identifier_, nullTerminated(command.arguments).data(),
                       nullTerminated(environment).data(), ends[1], command.isDetached);
  if (!command.isDetached) {
    close(ends[1]);
    if (failure) close(ends[0]);
  }
  if (failure) throw Error::posix(failure, command.arguments.front());
  output_ = ends[0];
}

Subprocess::~Subprocess() {
  if (output_ >= 0) close(output_);
  succeeded();
}

std::string Subprocess::readOutput(std::stop_token stop) {
  std::stop_callback onStop(std::move(stop), [this] { kill(identifier_, SIGTERM); });
  std::string output;
  std::array<char, mostProgramOutputBytes> buffer{};
  while (true) {
    ssize_t count = read(output_, buffer.data(), buffer.size());
    if (count > 0) {
      output.append(buffer.data(), std::min<std::size_t>(count, mostProgramOutputBytes - output.size()));
    } else if (count == 0 || errno != EINTR) {
      return output;
    }
  }
}

bool Subprocess::succeeded() {
  while (!succeeded_) {
    int status = 0;
    pid_t ended = waitpid(identifier_, &status, 0);
    if (ended >= 0 || errno != EINTR) succeeded_ = ended == identifier_ && status == 0;
  }
  return *succeeded_;
}

}  // namespace quorvo::platform
