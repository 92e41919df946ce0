/*
 * Makes the connection to the agent's service on demand, hands out proxies for it and drops it on
 * invalidation. `connect` must come before `remoteObjectProxy`, which gives null otherwise. Errors
 * and invalidations are moved to the connector's own queue.
 */
#include "sdk/agent/connection/Connector.h"

#include "sdk/agent/connection/XPCServerProxy.h"

namespace quorvo {

using Connector = XPCConnectionManager::Connector;

Connector::Connector(std::shared_ptr<XPCConnectionBuilderProtocol> xpcConnectionBuilder,
                     DispatchWorker dispatchWorker, std::shared_ptr<CategorizedLoggerProtocol> log)
    : xpcConnectionBuilder_(std::move(xpcConnectionBuilder)),
      dispatchWorker_(std::move(dispatchWorker)),
      log_(std::move(log)) {}

void Connector::connect(platform::Work completion) {
  // The check and the store are separate steps. Running on the connector's queue is what stops two
  // callers from both finding no connection and making one each.
  if (!mutableState_.read(&MutableState::connection)) {
    log_->debug("Connecting to provisioning XPC service");
    MutableState connected{makeConnection(), std::make_shared<XPCClient>()};
    mutableState_.mutate([&](MutableState& state) { state = std::move(connected); });
  }
  completion();
}

void Connector::disconnect(platform::Work completion) {
  // Without a connection there is nothing to undo, so a repeated call goes straight to its
  // completion.
  if (auto connection = mutableState_.read(&MutableState::connection)) {
    connection->invalidate();
    connection->setInterruptionHandler(nullptr);
    connection->setInvalidationHandler(nullptr);
    mutableState_.mutate([](MutableState& state) { state = {}; });
  }
  completion();
}

std::shared_ptr<XPCServerProtocol> Connector::remoteObjectProxy(std::function<void(AnyError)> errorHandler) {
  auto connection = mutableState_.read(&MutableState::connection);
  if (!connection) return nullptr;
  // Holds the connector weakly: once it is gone, the error is dropped and `errorHandler` does not
  // run.
  auto onOwnQueue = [weakSelf = weak_from_this(), errorHandler = std::move(errorHandler)](AnyError error) {
    if (auto self = weakSelf.lock())
      self->dispatchWorker_.async([errorHandler, error] { errorHandler(error); });
  };
  return std::make_shared<XPCServerProxy>(std::move(connection), std::move(onOwnQueue));
}

std::shared_ptr<platform::XPCConnection> Connector::makeConnection() {
  auto connection = std::make_shared<platform::XPCConnection>("com.quorvo.ProvisioningService");
  connection->setInterruptionHandler([log = log_] { log->warning("XPC connection interrupted."); });
  connection->setInvalidationHandler([log = log_, weakSelf = weak_from_this()] {
    log->warning("XPC connection invalidated.");
    // Goes through the queue so that it can't overlap a `connect`. The queued block holds the
    // connector strongly until the disconnect is done.
    if (auto self = weakSelf.lock()) self->dispatchWorker_.async([self] { self->disconnect([] {}); });
  });
  return connection;
}

}  // namespace quorvo
