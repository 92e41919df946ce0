#pragma once

#include <mutex>

#include "platform/bus/BusConnection.h"
#include "platform/xpc/XPCDictionary.h"

namespace quorvo::platform {

// The codes of transport errors, in `NSCocoaErrorDomain`.
inline constexpr std::int64_t NSXPCConnectionInterrupted = 4097;
inline constexpr std::int64_t NSXPCConnectionInvalid = 4099;
inline constexpr std::int64_t NSXPCConnectionReplyInvalid = 4101;

/// A connection to a service on the session bus. The service's name is also its interface and, with slashes,
/// its path; each method takes and returns one dictionary. Make it with `std::make_shared`.
///
/// It is *interrupted* when the service leaves, and goes on with the service's next owner. It is *invalid*,
/// for good, once the service or the bus is found missing. The first message opens the bus.
///
/// Callable from any thread, and never blocks. Handlers run on the connection's thread, or on the sender's
/// when a message fails at once; they must not block. The interruption or invalidation is told before the
/// error of the message that met it.
class XPCConnection : public std::enable_shared_from_this<XPCConnection> {
 public:
  using Arguments = std::vector<std::pair<std::string, BusValue>>;
  using ErrorHandler = std::function<void(AnyError)>;
  /// It reads all that it needs before it acts: a value of the wrong type ends it.
  using ReplyHandler = std::move_only_function<void(const XPCDictionary&)>;

  explicit XPCConnection(std::string serviceName);

  void setInterruptionHandler(std::function<void()> handler);
  /// It runs at most once.
  void setInvalidationHandler(std::function<void()> handler);

  /// Ends in the reply or in one error, without a time-out.
  void call(std::string method, Arguments arguments, ReplyHandler onReply, ErrorHandler onError);

  /// Sends a one-way message, which holds up the process's exit until it is written.
  void send(std::string method, Arguments arguments, ErrorHandler onError);

  /// Fails the messages that are out, and all later ones.
  void invalidate();

 private:
  /// Null, with the message failed, when the connection is invalid.
  std::shared_ptr<BusConnection> busFor(const ErrorHandler& onError);
  void open();
  BusCall callOf(std::string method, Arguments arguments) const;

  static AnyError noteFailure(const std::weak_ptr<XPCConnection>& connection, const BusError& cause);
  void noteServiceLeft();
  void noteServicePresent();

  const std::string serviceName_;
  const std::string path_;

  std::mutex mutex_;
  std::shared_ptr<BusConnection> bus_;
  bool isInvalid_ = false;
  bool isInterrupted_ = false;
  std::function<void()> onInterruption_;
  std::function<void()> onInvalidation_;
};

}  // namespace quorvo::platform
