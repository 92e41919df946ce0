#pragma once

#include <expected>
#include <memory>

#include "platform/base/Date.h"
#include "platform/base/Subscription.h"
#include "platform/bus/BusError.h"
#include "platform/bus/BusObject.h"
#include "platform/dispatch/Thread.h"

namespace quorvo::platform {

using BusReply = std::expected<BusMessage, BusError>;

/// A private connection to the session bus. Callable from any thread; messages leave in the order given.
///
/// Handlers run one at a time on the connection's own thread, which sleeps while nothing happens and does
/// not keep the host alive. They may use or destroy the connection, but must not block. One may still run
/// after its subscription or the connection is gone, so it owns what it touches.
///
/// A lost connection stays lost: whatever is sent then fails at once, on the caller's thread, with
/// `BusError::disconnected`.
class BusConnection {
 public:
  using ReplyHandler = std::move_only_function<void(BusReply)>;
  using SignalHandler = std::function<void(const BusMessage&)>;

  /// Waits for nothing, and never starts a bus. Throws `BusError::disconnected` if none is listening.
  /// `onDisconnect` runs if the bus goes away, before the calls that are out fail.
  explicit BusConnection(Work onDisconnect = nullptr);
  BusConnection(const BusConnection&) = delete;
  /// Waits for nothing. Calls that are out fail, and what has not been written is lost.
  ~BusConnection();

  bool isConnected() const;

  /// How many replies every connection of the process has dropped for coming from another than the callee.
  static std::uint64_t strayReplies();

  /// `onReply` runs exactly once, with the callee's reply or the bus daemon's error. There is no time-out.
  /// The callee of a unique name is that connection; of a well-known name, whoever owned it when the daemon
  /// passed the call on, or, if none did, the first to take it, as the daemon tells. One that takes the name
  /// later is not the callee. A reply from anyone else is dropped.
  void call(BusCall call, ReplyHandler onReply);

  /// Blocks for at most `limit`. Throws `BusError`.
  BusMessage callAndWait(BusCall call, Seconds limit);

  /// Sends a call that gets no reply, and holds up the process's exit until it is written.
  /// `onBounce` runs if the bus could not pass it on; it is released once the bus has.
  void send(BusCall call, std::move_only_function<void(BusError)> onBounce);

  /// In force for whatever a later call on this connection brings about.
  Subscription subscribe(BusMatch match, SignalHandler onSignal);

  /// Answers method calls with this object from now on.
  void serve(BusObject object);

  /// Takes a name, or a place in the queue for it, for the life of the connection. Blocks like `callAndWait`.
  void requestName(std::string name, Seconds limit);

 private:
  class Loop;
  std::shared_ptr<Loop> loop_;
};

}  // namespace quorvo::platform
