#pragma once

#include "platform/bus/BusValue.h"

namespace quorvo::platform {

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
  std::string sender;  ///< A unique name, or the bus's own.
  std::string path;
  std::string interface;
  std::string member;
  BusValues arguments;

  /// The arguments, if they have that signature. Else throws `BusError::invalidArgs`.
  const BusValues& expect(std::string_view signature) const;
};

/// Selects signals. An empty field matches anything; none may hold an apostrophe.
struct BusMatch {
  std::string sender;  ///< The bus's own name or a unique one, as in `BusMessage::sender`.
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
