#include "sdk/agent/helpers/Helper.h"

#include "sdk/agent/helpers/Completions.h"

namespace quorvo {

using Helper = XPCConnectionManager::Helper;
using enum XPCError::ErrorCode;

Helper::Helper(DispatchWorker dispatchWorker, std::shared_ptr<CategorizedLoggerProtocol> log)
    : dispatchWorker_(std::move(dispatchWorker)), log_(std::move(log)) {}

std::shared_ptr<XPCConnectorProtocol> Helper::connector() const {
  return mutableState_.read(&MutableState::connector);
}

void Helper::setConnector(std::shared_ptr<XPCConnectorProtocol> connector) {
  mutableState_.mutate([&](MutableState& state) { state.connector.swap(connector); });
}

SemanticVersion Helper::xpcAPIVersion() const { return mutableState_.read(&MutableState::xpcAPIVersion); }

void Helper::setXPCAPIVersion(SemanticVersion version) {
  std::vector<GatedCall> waitingCalls = mutableState_.mutate([&](MutableState& state) {
    state.xpcAPIVersion = version;
    state.isVersionExpected = false;
    return std::exchange(state.waitingCalls, {});
  });
  for (GatedCall& call : waitingCalls) judge(std::move(call), version);
}

void Helper::expectXPCAPIVersion() {
  mutableState_.mutate([](MutableState& state) { state.isVersionExpected = true; });
}

void Helper::perform(platform::Work block) {
  platform::Work submit = [self = shared_from_this(), block = std::move(block)] mutable {
    self->dispatchWorker_.async([self, block = std::move(block)] mutable { block(); });
  };
  auto connector = this->connector();
  if (!connector) return submit();
  connector->dispatchWorker().async(
      [connector, submit = std::move(submit)] mutable { connector->connect(std::move(submit)); });
}

void Helper::performIfSupported(SemanticVersion minimum, FailureHandler refusalHandler,
                                platform::Work block) {
  GatedCall call{minimum, std::move(refusalHandler), std::move(block)};
  auto current = mutableState_.mutate([&call](MutableState& state) -> std::optional<SemanticVersion> {
    if (!state.isVersionExpected) return state.xpcAPIVersion;
    state.waitingCalls.push_back(std::move(call));
    return std::nullopt;
  });
  if (current) judge(std::move(call), *current);
}

void Helper::judge(GatedCall call, SemanticVersion current) {
  if (current >= call.minimum) return perform(std::move(call.block));
  call.refusalHandler(XPCError(unsupportedXPCServiceVersion, typeid(XPCServerConnectionChecker), std::nullopt,
                               std::nullopt, current, call.minimum));
}

std::shared_ptr<XPCServerProtocol> Helper::remoteProxy(const std::type_info& interface,
                                                       FailureHandler failureHandler) {
  auto connector = this->connector();
  if (!connector) {
    failureHandler(XPCError(emptyConnector, interface));
    return nullptr;
  }
  FailureHandler fail = completingOn(dispatchWorker_, std::move(failureHandler));
  auto proxy = connector->remoteObjectProxy([fail, &interface](AnyError error) {
    fail(XPCError(remoteObjectProxyError, interface, std::nullopt, std::move(error)));
  });
  if (!proxy) fail(XPCError(unknownRemoteObjectProxyType, interface));
  return proxy;
}

}  // namespace quorvo
