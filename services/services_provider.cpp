// The services add-on's two JavaScript functions. The provider is the process's, not an environment's: it
// serves every environment until the one that registered it ends, or the bus goes, and then the next that
// registers.

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/base/Immortal.h"
#include "platform/bus/BusError.h"
#include "services/TarvenixServicesProvider.h"

namespace quorvo {
namespace {

/// The provider that takes the requests, while its environment lives and the bus is there. Callable from any
/// thread.
class Registration {
 public:
  static Registration& shared() {
    static auto& registration = platform::immortal<Registration>();
    return registration;
  }

  std::shared_ptr<const TarvenixServicesProvider> provider() const {
    std::lock_guard lock(mutex_);
    return provider_ && provider_->isAlive() && !isLost_ ? provider_ : nullptr;
  }

  /// On a JavaScript thread. Keeps a live provider, else installs one around `callback`: on the port that the
  /// last one had, if its bus is still there, or else on a new connection. Throws if the services cannot be
  /// offered; a later call tries again.
  void install(Napi::Function callback) {
    std::lock_guard registering(registering_);
    if (provider()) return;
    auto provider = std::make_shared<const TarvenixServicesProvider>(callback);
    std::uint64_t generation = 0;
    {
      std::lock_guard lock(mutex_);
      provider_ = provider;
      if (port_) return;
      generation = ++generation_;
      isLost_ = false;
    }
    std::unique_ptr<platform::ServicesPort> port;
    try {
      port = std::make_unique<platform::ServicesPort>(
          "com.tarvenix.Services", TarvenixServicesProvider::services([this] { return this->provider(); }),
          [this, generation] { lose(generation); });
    } catch (...) {
      withdraw();
      throw;
    }
    {
      std::lock_guard lock(mutex_);
      if (!isLost_) {
        port_ = std::move(port);
        return;
      }
    }
    withdraw();
    throw platform::BusError(platform::BusError::disconnected,
                             "The connection to the session bus is closed.");
  }

 private:
  /// On the port's thread, when its bus has gone. A provider that was installed learns of it, and the port
  /// ends here, so that what it held is given back as soon as the loss is known.
  void lose(std::uint64_t generation) {
    std::unique_ptr<platform::ServicesPort> port;
    std::shared_ptr<const TarvenixServicesProvider> provider;
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
      isLost_ = true;
      // Without its port, the registration is still under way, and fails by itself.
      port = std::move(port_);
      if (port) provider = std::exchange(provider_, nullptr);
    }
    if (provider) provider->warnDisconnected();
  }

  void withdraw() {
    std::lock_guard lock(mutex_);
    provider_ = nullptr;
  }

  std::mutex registering_;  ///< Held for a whole registration, which may wait for the bus.
  mutable std::mutex mutex_;
  std::shared_ptr<const TarvenixServicesProvider> provider_;
  /// The connection of the last registration, until its bus goes. Kept at exit, since its thread runs on.
  std::unique_ptr<platform::ServicesPort> port_;
  /// The last connection made, so that an earlier one's loss is told apart, and whether it has gone.
  std::uint64_t generation_ = 0;
  bool isLost_ = false;
};

/// Without a session bus the application was started outside a desktop session; a thread that the system
/// refused is no sign of that.
std::string failureText(const platform::Error& error) {
  std::string text = "Cannot install the services provider: " + error.localizedDescription();
  auto busError = dynamic_cast<const platform::BusError*>(&error);
  if (!busError || busError->name() != platform::BusError::disconnected || busError->threadRefusal())
    return text;
  // Some descriptions end in a sentence of their own.
  if (text.ends_with('.')) text.pop_back();
  return text + ". Start the application in a desktop session, or under dbus-run-session.";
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
