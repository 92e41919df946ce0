#include "sdk/core/configuration/ConfigurationManager.h"

namespace quorvo {
namespace {

std::string describe(const ConfigurationManagerDelegate* delegate) {
  return delegate ? platform::unqualifiedName(typeid(*delegate)) : "nil";
}

}  // namespace

ConfigurationManager::ConfigurationManager(QuorvoConfiguration configuration, DispatchWorker dispatchWorker,
                                           std::shared_ptr<CategorizedLoggerProtocol> log)
    : mutableState_({.configuration = std::move(configuration)}),
      dispatchWorker_(std::move(dispatchWorker)),
      log_(std::move(log)) {
  log_->info("Configuration was set");
}

void ConfigurationManager::setDelegate(std::weak_ptr<ConfigurationManagerDelegate> delegate) {
  mutableState_.mutate([&](MutableState& state) { state.delegate = std::move(delegate); });
}

QuorvoConfiguration ConfigurationManager::configuration() const {
  return mutableState_.read(&MutableState::configuration);
}

void ConfigurationManager::set(const QuorvoConfiguration& configuration) {
  QuorvoConfiguration previous = mutableState_.mutate(
      [&](MutableState& state) { return std::exchange(state.configuration, configuration); });
  QuorvoConfiguration stored = this->configuration();

  log_->verbose("Updating configuration...");
  if (previous == stored) return log_->verbose("No changes found");

  auto delegate = mutableState_.read(&MutableState::delegate).lock();
  log_->verbose([&] { return "Post updates to delegate: " + describe(delegate.get()); });
  if (delegate) delegate->configurationDidChange(stored);
}

}  // namespace quorvo
