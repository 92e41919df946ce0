#pragma once

#include "tests/support/common/ChildProcess.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {

/// A bus daemon that is this process's session bus, and that of its later children, until it is destroyed.
/// It sets `DBUS_SESSION_BUS_ADDRESS`, so make it before anything that may read the environment.
class PrivateBus {
 public:
  PrivateBus();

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
  std::optional<ChildProcess> daemon_;
};

}  // namespace quorvo::test
