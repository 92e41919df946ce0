#pragma once

#include <memory>

#include "sdk/core/configuration/QuorvoConfiguration.h"
#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/concurrency/DispatchWorker.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

class ConfigurationManagerDelegate {
 public:
  virtual ~ConfigurationManagerDelegate() = default;

  /// Called on the thread that set the configuration.
  virtual void configurationDidChange(const QuorvoConfiguration& configuration) = 0;
};

/// Callable from any thread.
class ConfigurationManagerProtocol {
 public:
  virtual ~ConfigurationManagerProtocol() = default;

  virtual QuorvoConfiguration configuration() const = 0;
  virtual void set(const QuorvoConfiguration& configuration) = 0;
};

/// Holds the current configuration, and tells its delegate when another takes its place.
class ConfigurationManager final : public ConfigurationManagerProtocol {
 public:
  ConfigurationManager(QuorvoConfiguration configuration, DispatchWorker dispatchWorker,
                       std::shared_ptr<CategorizedLoggerProtocol> log);

  const DispatchWorker& dispatchWorker() const { return dispatchWorker_; }
  void setDelegate(std::weak_ptr<ConfigurationManagerDelegate> delegate);

  QuorvoConfiguration configuration() const override;
  void set(const QuorvoConfiguration& configuration) override;

 private:
  struct MutableState {
    std::weak_ptr<ConfigurationManagerDelegate> delegate;
    QuorvoConfiguration configuration;
  };

  Atomic<MutableState> mutableState_;
  const DispatchWorker dispatchWorker_;
  const std::shared_ptr<CategorizedLoggerProtocol> log_;
};

}  // namespace quorvo
