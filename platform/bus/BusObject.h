#pragma once

#include <functional>

#include "platform/bus/BusMessage.h"

namespace quorvo::platform {

struct BusMethod {
  std::string name;
  /// One signature an argument. A call with others is refused before the handler sees it.
  std::vector<std::string> parameters;
  /// Returning sends an empty reply. Throwing refuses the call; a `BusError` keeps its name.
  std::function<void(const BusValues& arguments)> handler;
};

/// An object with one interface, to serve on a connection. It describes itself to clients that ask.
struct BusObject {
  std::string path;
  std::string interface;
  std::vector<BusMethod> methods;

  /// Runs a call and gives the arguments of its reply, or throws the reason to refuse it.
  BusValues answer(const BusMessage& call) const;
};

}  // namespace quorvo::platform
