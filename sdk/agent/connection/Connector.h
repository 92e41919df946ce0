#pragma once

#include "platform/xpc/XPCConnection.h"
#include "sdk/agent/XPCConnectionManager.h"
#include "sdk/agent/connection/XPCCatalystConnectionObjectsProvider.h"

namespace quorvo {

/// Keeps its connection through an interruption and drops it when it is invalidated, so that the next call
/// makes a new one. The connection does not keep the connector alive.
class XPCConnectionManager::Connector final : public XPCConnectorProtocol,
                                              public std::enable_shared_from_this<Connector> {
 public:
  Connector(std::shared_ptr<XPCConnectionBuilderProtocol> xpcConnectionBuilder, DispatchWorker dispatchWorker,
            std::shared_ptr<CategorizedLoggerProtocol> log);

  const DispatchWorker& dispatchWorker() const override { return dispatchWorker_; }
  void connect(platform::Work completion) override;
  void disconnect(platform::Work completion) override;
  std::shared_ptr<XPCServerProtocol> remoteObjectProxy(std::function<void(AnyError)> errorHandler) override;

 private:
  struct MutableState {
    std::shared_ptr<platform::XPCConnection> connection;
    std::shared_ptr<XPCClientProtocol> exportedObject;
  };

  std::shared_ptr<platform::XPCConnection> makeConnection();

  Atomic<MutableState> mutableState_;
  const std::shared_ptr<XPCConnectionBuilderProtocol> xpcConnectionBuilder_;
  const DispatchWorker dispatchWorker_;
  const std::shared_ptr<CategorizedLoggerProtocol> log_;
};

}  // namespace quorvo
