#pragma once

#include <vector>

#include "sdk/agent/XPCConnectionManager.h"

namespace quorvo {

/// The base of every helper: its queue, its logger, and its way to the agent's proxy.
class XPCConnectionManager::Helper : public virtual XPCConnectionManagerHelperProtocol,
                                     public std::enable_shared_from_this<Helper> {
 public:
  using FailureHandler = std::function<void(XPCError)>;

  Helper(DispatchWorker dispatchWorker, std::shared_ptr<CategorizedLoggerProtocol> log);

  std::shared_ptr<XPCConnectorProtocol> connector() const final;
  void setConnector(std::shared_ptr<XPCConnectorProtocol> connector) final;
  SemanticVersion xpcAPIVersion() const final;
  void setXPCAPIVersion(SemanticVersion version) final;
  void expectXPCAPIVersion() final;

  const DispatchWorker& dispatchWorker() const final { return dispatchWorker_; }
  /// The helper lives until the block has run.
  void perform(platform::Work block) final;

  /// The agent's proxy as one member interface, or null. The handler learns why there is none, and of each
  /// message that fails on the way: at once if there is no connector, else later on the helper's queue.
  template <class Interface>
  std::shared_ptr<Interface> remoteProxy(FailureHandler failureHandler) {
    return remoteProxy(typeid(Interface), std::move(failureHandler));
  }

 protected:
  /// The first version with the release-notes question and the e-mail sharing request.
  static constexpr SemanticVersion promptsVersion = {3, 2, 1};

  const std::shared_ptr<CategorizedLoggerProtocol>& log() const { return log_; }

  /// `perform`, if the agent's version is at least `minimum`; else the handler gets the refusal, on any
  /// thread. While the version is expected, the decision waits for it.
  void performIfSupported(SemanticVersion minimum, FailureHandler refusalHandler, platform::Work block);

  /// Some errors name the proxy's own class instead of the interface.
  template <class Interface>
  static const std::type_info& classOf(const Interface& proxy) {
    return typeid(proxy);
  }

  template <class Derived>
  std::weak_ptr<Derived> weakSelf() {
    return std::static_pointer_cast<Derived>(shared_from_this());
  }

 private:
  struct GatedCall {
    SemanticVersion minimum;
    FailureHandler refusalHandler;
    platform::Work block;
  };

  struct MutableState {
    std::shared_ptr<XPCConnectorProtocol> connector;
    SemanticVersion xpcAPIVersion;
    bool isVersionExpected = false;
    std::vector<GatedCall> waitingCalls;
  };

  void judge(GatedCall call, SemanticVersion current);
  std::shared_ptr<XPCServerProtocol> remoteProxy(const std::type_info& interface,
                                                 FailureHandler failureHandler);

  const DispatchWorker dispatchWorker_;
  const std::shared_ptr<CategorizedLoggerProtocol> log_;
  Atomic<MutableState> mutableState_;
};

}  // namespace quorvo
