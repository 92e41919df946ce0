// An add-on that prints what the platform tells it, for node-host.test.js.

#include <cstdio>
#include <thread>

#include "platform/application/Application.h"
#include "platform/application/ExitHold.h"
#include "platform/application/NotificationCenter.h"
#include "platform/dispatch/Clock.h"
#include "platform/node/NodeHost.h"
#include "platform/node/ThreadSafeCallback.h"

namespace quorvo::platform {
namespace {

void print(std::string_view line) {
  std::printf("\"%s\"\n", std::string(line).c_str());
  std::fflush(stdout);
}

[[gnu::constructor]] void printNotifications() {
  for (auto name : {Application::willFinishLaunchingNotification, Application::didBecomeActiveNotification,
                    Application::willTerminateNotification})
    NotificationCenter::default_().addObserver(name, [name] { print(name); }).detach();
}

/// Calls back from the main queue, with 1 if that ran on the caller's thread.
void viaMainQueue(const Napi::CallbackInfo& info) {
  DispatchQueue::main()->async([callback = ThreadSafeCallback(info[0], "probe", Backlog::unbounded),
                                caller = std::this_thread::get_id()] {
    callback(std::int64_t{caller == std::this_thread::get_id()});
  });
}

/// Holds the exit for some seconds, then prints.
void holdExit(const Napi::CallbackInfo& info) {
  Clock::system()
      ->after(Seconds(info[0].ToNumber().DoubleValue()), [hold = ExitHold()] { print("held"); })
      .detach();
}

/// Calls back from another thread for as long as the environment lives.
void flood(const Napi::CallbackInfo& info) {
  startThread("flood", [callback = ThreadSafeCallback(info[0], "probe", Backlog::unbounded)] {
    while (callback(std::vector<std::string>{"a", "b"}) == ThreadSafeCallback::Outcome::queued)
      std::this_thread::sleep_for(Seconds(50e-6));
  });
}

Napi::Object registerProbe(Napi::Env env, Napi::Object exports) {
  exports["viaMainQueue"] = Napi::Function::New<viaMainQueue>(env);
  exports["holdExit"] = Napi::Function::New<holdExit>(env);
  exports["flood"] = Napi::Function::New<flood>(env);
  hostApplication(env);
  return exports;
}

}  // namespace

NODE_API_MODULE(host_probe, registerProbe)

}  // namespace quorvo::platform
