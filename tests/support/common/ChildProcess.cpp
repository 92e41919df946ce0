/*
 * Starts a program with pipes on its standard input and output, and optionally a memory file for
 * its errors. The constructor returns only once the program runs, or throws the reason why it does
 * not. `wait`, `hasEnded` and `whyItEnded` all go through `reap`, which stores the status once;
 * `signal` relies on that too. The destructor kills the program, reaps it, and then prints the
 * errors it kept.
 */
#include "tests/support/common/ChildProcess.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/base/Error.h"
#include "platform/base/Text.h"

namespace quorvo::test {

ChildProcess::ChildProcess(std::vector<std::string> command, Errors errors) {
  // `execvp` wants mutable, null-terminated words and a null pointer at the end; the pointers lead
  // into `command`, which must not change before the fork.
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  // The child writes the cause to `failure` when it cannot run the program; a successful run closes it.
  int input[2];
  int output[2];
  int failure[2];
  // Close-on-exec keeps these descriptors out of the new program and out of other children. The
  // copies that `dup2` makes lack the flag and stay open.
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(failure, O_CLOEXEC) != 0 ||
      (errors == Errors::kept && (errors_ = memfd_create("errors", MFD_CLOEXEC)) < 0) || (id_ = fork()) < 0)
    throw platform::Error::posix(errno, command.front());
  if (id_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    if (errors_ >= 0) dup2(errors_, STDERR_FILENO);
    execvp(arguments.front(), arguments.data());
    int cause = errno;
    (void)!::write(failure[1], &cause, sizeof cause);
    // Unlike `exit`, this runs no exit handlers and flushes no buffers that were copied from the
    // parent.
    _exit(127);
  }
  // The parent drops the child's ends, or neither `output_` nor the read of `failure` below would
  // ever come to an end.
  close(input[0]);
  close(output[1]);
  close(failure[1]);
  input_ = input[1];
  output_ = fdopen(output[0], "r");

  int cause = 0;
  ssize_t size = 0;
  while ((size = read(failure[0], &cause, sizeof cause)) < 0 && errno == EINTR) {
  }
  // A successful run closes the pipe and the read gives 0 bytes; a failed one gives a whole `int`.
  bool failed = size == sizeof cause;
  close(failure[0]);
  if (failed) {
    // No destructor runs for an object whose constructor throws, so everything is released here.
    wait();
    closeInput();
    std::fclose(output_);
    if (errors_ >= 0) close(errors_);
    std::string what = "Cannot run " + command.front();
    // A name without a slash is looked up in `PATH`, so ENOENT then means that it is not
    // installed.
    if (cause == ENOENT && !command.front().contains('/'))
      throw std::runtime_error(what + ", which scripts/setup test installs");
    throw platform::Error::posix(cause, what);
  }
}

ChildProcess::~ChildProcess() {
  signal(SIGKILL);
  wait();
  closeInput();
  std::fclose(output_);
  if (errors_ < 0) return;
  std::fputs(keptErrors().c_str(), stderr);
  close(errors_);
}

std::optional<std::string> ChildProcess::readLine() {
  std::string line;
  for (int next = std::fgetc(output_); next != '\n'; next = std::fgetc(output_)) {
    // A last line without a line feed still counts; the call after it returns nothing.
    if (next == EOF) return line.empty() ? std::nullopt : std::optional(line);
    line += static_cast<char>(next);
  }
  return line;
}

std::string ChildProcess::readAll() {
  // A program that reads its input to the end would otherwise wait for more while this waits for
  // its output.
  closeInput();
  std::string text;
  for (int next = std::fgetc(output_); next != EOF; next = std::fgetc(output_))
    text += static_cast<char>(next);
  return text;
}

void ChildProcess::write(std::string_view text) {
  // A pipe may take only part of the text, so the rest is offered again.
  while (!text.empty()) {
    ssize_t written = ::write(input_, text.data(), text.size());
    if (written < 0) throw platform::Error::posix(errno, "Writing to a child process");
    text.remove_prefix(written);
  }
}

void ChildProcess::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

void ChildProcess::signal(int number) const {
  // Once the child is reaped, its id may belong to another process.
  if (!status_) kill(id_, number);
}

int ChildProcess::wait() {
  reap(0);
  return status_.value_or(-1);
}

bool ChildProcess::hasEnded() { return reap(WNOHANG); }

bool ChildProcess::reap(int options) {
  // Status 3 stays 3, and SIGKILL, which is 9, gives 137. Under `WNOHANG` a running child yields 0
  // instead of its id, so the status stays empty.
  if (int status = 0; !status_ && waitpid(id_, &status, options) == id_)
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_.has_value();
}

std::string ChildProcess::whyItEnded() {
  int status = wait();
  std::string errors = keptErrors();
  std::vector<std::string_view> lines = platform::split(errors, '\n');
  // Without this, a final line feed could leave an empty piece as the last line.
  std::erase(lines, std::string_view());
  if (!lines.empty()) return std::string(lines.back());
  return status < 128 ? "it ended with status " + std::to_string(status)
                      : "it ended with signal " + std::to_string(status - 128);
}

std::string ChildProcess::keptErrors() const {
  std::string errors;
  char buffer[4096];
  // `pread` leaves alone the file position, which the child shares and writes at.
  for (ssize_t count;
       errors_ >= 0 && (count = pread(errors_, buffer, sizeof buffer, std::ssize(errors))) > 0;)
    errors.append(buffer, count);
  return errors;
}

}  // namespace quorvo::test
