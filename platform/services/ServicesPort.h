#pragma once

#include <functional>

#include "platform/bus/BusConnection.h"
#include "platform/services/Pasteboard.h"

namespace quorvo::platform {

/// What became of a request that a service was given.
enum class ServiceOutcome {
  accepted,
  busy,         ///< Too many requests are waiting already; a later one may be taken.
  unavailable,  ///< Nothing takes requests at the moment.
};

/// Something that other applications can ask for, by the name of its message.
struct Service {
  std::string message;
  std::function<ServiceOutcome(const Pasteboard& pasteboard, const std::string& userData)> perform;
};

/// Offers services to the desktop for as long as it exists and its connection to the bus holds, without
/// keeping the host alive. A lost connection stays lost: another port is needed on the next bus.
///
/// They are performed in order on the port's own thread, so that a busy main thread keeps no other
/// application waiting, and must not block. A malformed request is refused before it reaches one. A request
/// that a service does not accept is refused with the error `<name>.Error.Busy` or `<name>.Error.NoProvider`;
/// a sender that asked for no reply learns nothing.
class ServicesPort {
 public:
  /// `name` is the bus name and the interface; with slashes for its dots, it is the object's path.
  /// Requests can be sent when this returns, or when an earlier owner of the name has left.
  /// `onDisconnect` runs once on the port's thread, and must not block, if the bus goes away. The socket is
  /// closed by then; the port may be destroyed there, and then nothing of the connection stays once it
  /// returns.
  /// Throws if there is no session bus, or it does not answer.
  ServicesPort(const std::string& name, std::vector<Service> services, Work onDisconnect);

 private:
  BusConnection connection_;
};

}  // namespace quorvo::platform
