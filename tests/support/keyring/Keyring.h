#pragma once

#include "tests/support/bus/PrivateBus.h"

namespace quorvo::test {

/// A real, unlocked keyring that is the Secret Service of a private bus until it is destroyed.
/// Its password is "pw".
class Keyring {
 public:
  explicit Keyring(const PrivateBus& bus);

  /// Returns when it answers. A restarted keyring has its items still, and is unlocked.
  void start();
  void kill() { daemon_.reset(); }
  void freeze() const { daemon_->signal(SIGSTOP); }
  void thaw() const { daemon_->signal(SIGCONT); }
  /// Unless a test runs a prompter, the prompt of a locked keyring is dismissed at once.
  void lock() const;

  // These go through `secret-tool`, so they see what another program would.
  std::optional<std::string> lookup(const std::string& service, const std::string& account) const;
  void store(const std::string& service, const std::string& account, std::string_view secret) const;

 private:
  /// This keyring's bus and folders, as `NAME=value`.
  std::vector<std::string> environment() const;
  /// The command, with this keyring's bus and folders, and without its errors.
  std::vector<std::string> isolated(std::vector<std::string> command) const;
  /// Its output, if it succeeds.
  std::optional<std::string> run(std::vector<std::string> command, std::string_view input = {}) const;
  std::optional<std::string> callService(std::vector<std::string> methodAndArguments) const;

  std::string busAddress_;
  TemporaryFolder home_;
  std::optional<ChildProcess> daemon_;
};

}  // namespace quorvo::test
