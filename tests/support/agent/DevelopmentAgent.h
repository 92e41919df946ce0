#pragma once

#include "tests/support/common/ChildProcess.h"

namespace quorvo::test {

/// The development agent as a child process on the session bus; make a `PrivateBus` first.
/// `development-agent.js` tells its default answers and its behaviours. For the test's own thread.
class DevelopmentAgent {
 public:
  DevelopmentAgent() { start(); }

  /// Returns when it owns its name. A restarted agent has forgotten its script and its calls.
  void start();
  void kill() { process_.reset(); }

  /// The behaviour is JSON: `{"reply": {"code": "abc"}}`, `{"hold": true}`, or `{}` for the default.
  void script(std::string_view method, std::string_view behaviour);
  /// Answers the calls that it holds by now: one still on its way is held when it comes. `count` tells when
  /// it has come.
  void release();

  std::size_t count(std::string_view method);
  /// In order of arrival, each like `reportUsageEvent {"event":"sign-in"}`.
  std::vector<std::string> calls();

 private:
  std::string ask(const std::string& command);
  std::string readLine();

  std::optional<ChildProcess> process_;
};

}  // namespace quorvo::test
