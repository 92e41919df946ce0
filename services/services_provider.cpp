// The services add-on's two JavaScript functions. Its registration is the process's, not an environment's.

#include <atomic>

#include "platform/base/Immortal.h"
#include "services/TarvenixServicesProvider.h"

namespace quorvo {
namespace {

constinit std::atomic<bool> g_providerRegistered = false;

void installProvider(Napi::Value function) {
  platform::ThreadSafeCallback callback(function, "TarvenixServices");
  callback.unreference(function.Env());
  auto provider = std::make_shared<TarvenixServicesProvider>(std::move(callback));
  // Of two threads the first wins, and after a failure the next call tries again.
  [[maybe_unused]] static auto& port = platform::immortal<platform::ServicesPort>(
      "com.tarvenix.Services", TarvenixServicesProvider::services(provider));
}

Napi::Value RegisterProvider(const Napi::CallbackInfo& info) {
  if (!info[0].IsFunction()) throw Napi::TypeError::New(info.Env(), "Expected callback function");
  if (!g_providerRegistered) {
    try {
      installProvider(info[0]);
    } catch (const platform::Error& error) {
      throw Napi::Error::New(info.Env(),
                             "Cannot install the services provider: " + error.localizedDescription());
    }
    g_providerRegistered = true;
  }
  return Napi::Boolean::New(info.Env(), true);
}

Napi::Value IsRegistered(const Napi::CallbackInfo& info) {
  return Napi::Boolean::New(info.Env(), g_providerRegistered);
}

Napi::Object InitModule(Napi::Env env, Napi::Object exports) {
  exports["registerProvider"] = Napi::Function::New<RegisterProvider>(env);
  exports["isRegistered"] = Napi::Function::New<IsRegistered>(env);
  return exports;
}

}  // namespace

NODE_API_MODULE(tarvenix_macos_services, InitModule)

}  // namespace quorvo
