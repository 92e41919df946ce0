#include "platform/node/NodeHost.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/application/Application.h"
#include "platform/node/ThreadSafeCallback.h"

namespace quorvo::platform {
namespace {

Napi::Function functionCalling(Napi::Env env, void (*action)()) {
  return Napi::Function::New(env, [action](const Napi::CallbackInfo&) { action(); });
}

void onProcessEvent(Napi::Env env, const char* event, void (*action)()) {
  auto process = env.Global().Get("process").As<Napi::Object>();
  process.Get("on").As<Napi::Function>().Call(process,
                                              {Napi::String::New(env, event), functionCalling(env, action)});
}

void onMainThread(void (*action)()) {
  if (isMainThread())
    action();
  else
    DispatchQueue::main()->async(action);
}

void serveMainQueue(Napi::Env env) {
  // A wake is never lost. One waits only when the main queue had nothing, so they come at its own pace.
  ThreadSafeCallback drain(functionCalling(env, drainMainQueue), "QuorvoMainQueue", Backlog::unbounded);
  drain.unreference(env);
  auto* offer = new Subscription(offerMainThread([drain = std::move(drain)] { drain(); }));
  env.AddCleanupHook([offer] { delete offer; });
}

void terminateWithProcess(Napi::Env env) {
  // The exit handler also covers a process in which only workers load the add-on, and whatever the host's
  // later exit listeners queue. The event covers a host that leaves without running exit handlers.
  [[maybe_unused]] static const int registered = std::atexit(Application::terminate);
  bool isWorker = gettid() != getpid();
  if (!isWorker) onProcessEvent(env, "exit", Application::terminate);
}

}  // namespace

void hostApplication(Napi::Env env) {
  serveMainQueue(env);
  terminateWithProcess(env);
  onProcessEvent(env, "quorvo:did-become-active", [] { onMainThread(Application::becomeActive); });
  onMainThread(Application::finishLaunching);
}

}  // namespace quorvo::platform
