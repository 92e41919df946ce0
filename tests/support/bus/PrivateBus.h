#pragma once

#include "tests/support/common/ChildProcess.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {

/// A bus daemon that is this process's session bus, and that of its later children, until it is destroyed.
/// It sets `DBUS_SESSION_BUS_ADDRESS`, so make it before anything that may read the environment.
class PrivateBus {
 public:
  enum class Limits {
    desktop,  ///< Those of a desktop's session bus, which carries up to what any bus can.
    daemon,   ///< The daemon's own, as on a bus configured without any.
  };

  /// A program that the bus starts when a call comes for a name that nobody owns, as a desktop's bus starts
  /// its keyring. It is to take the name.
  struct OnDemand {
    std::string name;
    std::vector<std::string> command;
  };

  explicit PrivateBus(Limits limits = Limits::desktop, const std::vector<OnDemand>& services = {});

  const std::string& address() const { return address_; }

  /// Returns when it listens. A restarted bus has the same address.
  void start();
  void kill() { daemon_.reset(); }
  /// A frozen bus accepts connections and answers nothing.
  void freeze() const { daemon_->signal(SIGSTOP); }
  void thaw() const { daemon_->signal(SIGCONT); }

 private:
  TemporaryFolder folder_;
  std::string address_;
  std::string configuration_;
  std::optional<ChildProcess> daemon_;
};

}  // namespace quorvo::test
