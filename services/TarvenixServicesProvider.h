#pragma once

#include "platform/node/ThreadSafeCallback.h"
#include "platform/services/ServicesPort.h"

namespace quorvo {

/// Hands each service request's command and file paths to one JavaScript callback. A request without
/// paths, or one that comes after the callback's environment has ended, is dropped. Callable from any thread.
class TarvenixServicesProvider {
 public:
  explicit TarvenixServicesProvider(platform::ThreadSafeCallback callback) : callback_(std::move(callback)) {}

  /// Its six services. They keep the provider alive.
  static std::vector<platform::Service> services(const std::shared_ptr<TarvenixServicesProvider>& provider);

  void handleCommand(std::string_view command, const platform::Pasteboard& pasteboard) const;

 private:
  void EmitService(std::string_view command, std::vector<std::string> paths) const;

  platform::ThreadSafeCallback callback_;
};

}  // namespace quorvo
