#pragma once

#include "platform/bus/BusValue.h"

namespace quorvo::platform {

/// The bus daemon's own name. What it sends comes from this name, and no peer can send as it.
inline constexpr char busDaemonName[] = "org.freedesktop.DBus";

/// A method call to send.
struct BusCall {
  std::string destination;
  std::string path;
  std::string interface;
  std::string method;
  BusValues arguments;
};

/// A reply, signal or method call that has arrived. A field that it lacks is empty.
struct BusMessage {
  std::string sender;  ///< A unique name, or `busDaemonName`.
  std::string path;
  std::string interface;
  std::string member;
  BusValues arguments;

  /// The arguments, if they have that signature. Else throws `BusError::invalidArgs`.
  const BusValues& expect(std::string_view signature) const;
};

/// Selects signals. An empty field matches anything; none may hold an apostrophe.
struct BusMatch {
  std::string sender;  ///< `busDaemonName` or a unique name, as in `BusMessage::sender`.
  std::string path;
  std::string interface;
  std::string member;
  std::string firstArgument;

  /// The signals, of signature `sss`, that tell a name's old and new owner.
  static BusMatch ownerChanges(std::string name);

  bool matches(const BusMessage& signal) const;
  /// Its text for the bus.
  std::string rule() const;
};

/// A call of one of the bus's own methods.
BusCall callToBus(std::string method, BusValues arguments = {});

}  // namespace quorvo::platform
