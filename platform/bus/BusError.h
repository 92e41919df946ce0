#pragma once

#include "platform/base/Error.h"

namespace quorvo::platform {

/// An error with a name on the bus: one that a peer answered, one to answer with, or a failure on the way.
class BusError : public TypedError<BusError> {
 public:
  /// There is no bus, or no longer.
  static constexpr char disconnected[] = "org.freedesktop.DBus.Error.Disconnected";
  /// Nobody owns the name that was called.
  static constexpr char serviceUnknown[] = "org.freedesktop.DBus.Error.ServiceUnknown";
  /// The peer left without answering.
  static constexpr char noReply[] = "org.freedesktop.DBus.Error.NoReply";
  /// A blocking call gave up.
  static constexpr char timeout[] = "org.freedesktop.DBus.Error.Timeout";
  /// A value has another type than expected, or cannot travel on the bus.
  static constexpr char invalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";
  /// A message is too large to send, or to decode (see `platform/base/Limits.h`).
  static constexpr char limitsExceeded[] = "org.freedesktop.DBus.Error.LimitsExceeded";
  static constexpr char unknownMethod[] = "org.freedesktop.DBus.Error.UnknownMethod";
  static constexpr char failed[] = "org.freedesktop.DBus.Error.Failed";

  BusError(std::string name, std::string message)
      : TypedError("BusError", 1, {{"name", name}, {NSLocalizedDescriptionKey, std::move(message)}}),
        name_(std::move(name)) {}

  /// For a connection whose thread the system refused, which is none: `disconnected`, with the refusal
  /// beneath.
  static BusError refusedThread(const Error& refusal);

  /// The refusal of a thread that the error stands for, if it stands for one.
  std::optional<AnyError> threadRefusal() const { return userInfoValue<AnyError>(NSUnderlyingErrorKey); }

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace quorvo::platform
