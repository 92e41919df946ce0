#pragma once

#include "sdk/agent/connection/XPCServerProtocol.h"
#include "sdk/foundation/concurrency/DispatchWorker.h"

namespace quorvo {

/// Owns the one connection to the agent.
class XPCConnectorProtocol {
 public:
  virtual ~XPCConnectorProtocol() = default;

  /// The queue to call `connect` and `disconnect` on. Both complete before they return.
  virtual const DispatchWorker& dispatchWorker() const = 0;
  virtual void connect(platform::Work completion) = 0;
  virtual void disconnect(platform::Work completion) = 0;

  /// Null without a connection. The handler runs on the connector's queue, for each message sent through the
  /// proxy that fails on the way. Callable from any thread.
  virtual std::shared_ptr<XPCServerProtocol> remoteObjectProxy(
      std::function<void(AnyError)> errorHandler) = 0;
};

}  // namespace quorvo
