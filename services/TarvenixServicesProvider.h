#pragma once

#include <atomic>

#include "platform/node/ThreadSafeCallback.h"
#include "platform/services/ServicesPort.h"

namespace quorvo {

/// Hands each service request's command and file paths to one JavaScript callback, for as long as the
/// callback's environment lives. A request without paths is dropped. Callable from any thread.
class TarvenixServicesProvider {
 public:
  /// On the JavaScript thread. Neither the callback nor the provider keeps the event loop alive.
  explicit TarvenixServicesProvider(Napi::Function callback);

  /// Its six services. Each hands its requests to the provider that `current` gives, if any.
  static std::vector<platform::Service> services(
      std::function<std::shared_ptr<const TarvenixServicesProvider>()> current);

  /// False once the callback's environment has ended.
  bool isAlive() const { return callback_.isOpen(); }

  platform::ServiceOutcome handleCommand(std::string_view command,
                                         const platform::Pasteboard& pasteboard) const;

  /// Warns the host that the bus has gone, and with it the requests. Never blocks.
  void warnDisconnected() const;

 private:
  platform::ServiceOutcome EmitService(std::string_view command, std::vector<std::string> paths) const;

  platform::ThreadSafeCallback callback_;
  /// The process's `emitWarning`, told once when requests begin to be refused, and when the bus goes.
  platform::ThreadSafeCallback warning_;
  mutable std::atomic<bool> isRefusing_ = false;
};

}  // namespace quorvo
