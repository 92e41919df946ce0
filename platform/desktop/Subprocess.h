#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace quorvo::platform {

/// Another program, started by argument list from any thread. It gets none of the host's descriptors,
/// blocked or ignored signals, and the host's handling of SIGCHLD stays as it is.
class Subprocess {
 public:
  struct Command {
    std::vector<std::string> arguments;    ///< The first is looked for along `PATH`.
    std::vector<std::string> environment;  ///< `NAME=value` entries that replace the host's.
    /// A detached program has a session of its own and no output, so that it can outlive the host.
    bool isDetached = false;
  };

  /// Throws the POSIX error if the program cannot be started.
  explicit Subprocess(Command command);
  Subprocess(const Subprocess&) = delete;
  /// Blocks until the program has ended, so that it leaves no zombie.
  ~Subprocess();

  /// Blocks until the program closes its standard output, and gives the first `mostProgramOutputBytes` of it.
  /// The rest is read and dropped, so that the program never waits on a full pipe.
  /// A stop request meanwhile asks the program to end. Call it before `succeeded`.
  std::string readOutput(std::stop_token stop = {});

  /// Blocks until the program has ended. False if it failed, or if the host collected its status first.
  bool succeeded();

 private:
  int identifier_ = 0;
  int output_ = -1;
  std::optional<bool> succeeded_;
};

}  // namespace quorvo::platform
