#pragma once

#include "tests/support/common/ChildProcess.h"

namespace quorvo::test {

/// A third connection on the session bus, as any program of the user may open, in a process of its own: it
/// overhears each call to a name and may answer it before the name's owner does. `impostor.js` tells more.
/// Make a `PrivateBus` first. For the test's own thread.
class Impostor {
 public:
  /// Returns when it overhears the calls to the name.
  explicit Impostor(const std::string& name);

  /// Answers each later call of the method, overheard or addressed to it. The behaviour is JSON, as in
  /// `{"reply": {"code": "abc"}}`, `{"signature": "o", "body": ["/"]}` or `{"busError": "a.b.C"}`; with
  /// `"asOwner": true`, the answers to overheard calls wait until it owns the name.
  void forge(std::string_view method, std::string_view behaviour);
  /// Returns when it has a place in the queue for the name.
  void queueForName() { ask(R"(["queue"])"); }
  /// The methods of the calls addressed to it, in order of arrival.
  std::vector<std::string> received() { return methods("received"); }
  /// The methods of the calls to the name that it overheard, in order of arrival.
  std::vector<std::string> overheard() { return methods("overheard"); }

 private:
  std::vector<std::string> methods(std::string_view list);
  std::string ask(const std::string& command);

  ChildProcess process_;
};

}  // namespace quorvo::test
