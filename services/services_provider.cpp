// The services add-on's two JavaScript functions. The provider is the process's, not an environment's: it
// serves every environment until the one that registered it ends, and then the next that registers.

#include <mutex>

#include "platform/base/Immortal.h"
#include "platform/bus/BusError.h"
#include "services/TarvenixServicesProvider.h"

namespace quorvo {
namespace {

/// The provider that takes the requests, while its environment lives. Callable from any thread.
class Registration {
 public:
  static Registration& shared() {
    static auto& registration = platform::immortal<Registration>();
    return registration;
  }

  std::shared_ptr<const TarvenixServicesProvider> provider() const {
    std::lock_guard lock(mutex_);
    return provider_ && provider_->isAlive() ? provider_ : nullptr;
  }

  /// On a JavaScript thread. Keeps a live provider, else installs one around `callback`. Throws if the
  /// services cannot be offered; a later call tries again.
  void install(Napi::Function callback) {
    std::lock_guard registering(registering_);
    if (provider()) return;
    auto provider = std::make_shared<const TarvenixServicesProvider>(callback);
    exchange(provider);
    try {
      [[maybe_unused]] static auto& port = platform::immortal<platform::ServicesPort>(
          "com.tarvenix.Services", TarvenixServicesProvider::services([this] { return this->provider(); }));
    } catch (...) {
      exchange(nullptr);
      throw;
    }
  }

 private:
  std::shared_ptr<const TarvenixServicesProvider> exchange(
      std::shared_ptr<const TarvenixServicesProvider> next) {
    std::lock_guard lock(mutex_);
    return std::exchange(provider_, std::move(next));
  }

  std::mutex registering_;  ///< Held for a whole registration, which may wait for the bus.
  mutable std::mutex mutex_;
  std::shared_ptr<const TarvenixServicesProvider> provider_;
};

/// Without a session bus the application was started outside a desktop session.
std::string failureText(const platform::Error& error) {
  std::string text = "Cannot install the services provider: " + error.localizedDescription();
  auto busError = dynamic_cast<const platform::BusError*>(&error);
  if (busError && busError->name() == platform::BusError::disconnected)
    text += ". Start the application in a desktop session, or under dbus-run-session.";
  return text;
}

Napi::Value RegisterProvider(const Napi::CallbackInfo& info) {
  if (!info[0].IsFunction()) throw Napi::TypeError::New(info.Env(), "Expected callback function");
  try {
    Registration::shared().install(info[0].As<Napi::Function>());
  } catch (const platform::Error& error) {
    throw Napi::Error::New(info.Env(), failureText(error));
  }
  return Napi::Boolean::New(info.Env(), true);
}

Napi::Value IsRegistered(const Napi::CallbackInfo& info) {
  return Napi::Boolean::New(info.Env(), Registration::shared().provider() != nullptr);
}

Napi::Object InitModule(Napi::Env env, Napi::Object exports) {
  exports["registerProvider"] = Napi::Function::New<RegisterProvider>(env);
  exports["isRegistered"] = Napi::Function::New<IsRegistered>(env);
  return exports;
}

}  // namespace

NODE_API_MODULE(tarvenix_macos_services, InitModule)

}  // namespace quorvo
