// Native code of a host that calls the AI service through the platform add-on's manager.

#include <malloc.h>
#include <napi.h>
#include <quorvo/Quorvo.h>

#include "platform/node/ThreadSafeCallback.h"

namespace quorvo {
namespace {

QuorvoAIProtocol& ai() { return QVOManager::shared().ai(); }

/// Takes the OAuth client's identifier and secret, and whether errors are shown.
void configure(const Napi::CallbackInfo& info) {
  ai().set({.authConfiguration = {info[0].ToString(), info[1].ToString()},
            .mode = info[2].ToBoolean() ? ErrorHandlingMode::autoPresent : ErrorHandlingMode::propagate});
}

Task<std::string> answer() {
  auto response =
      co_await ai().responses()->create({.model = "small", .input = {"Name this archive."}}, Seconds(60));
  co_return response.outputText().value();
}

Task<std::string> stream() {
  auto events = co_await ai().responses()->createStream({.model = "small", .input = {"Name this archive."}});
  std::string text;
  while (auto event = co_await events->next())
    if (const auto* piece = event->as<QuorvoAIAPI::StreamingEvent::Response::OutputText::Delta>())
      text += piece->delta;
  co_return text;
}

Task<std::string> credits() {
  co_return (co_await ai().credits()->balances()).totalAvailable.amount.description();
}

/// Lets go of a stream after its first event.
Task<std::string> glance() {
  auto events = co_await ai().responses()->createStream({.model = "endless", .input = {"Go on."}});
  co_return (co_await events->next()) ? "begun" : "empty";
}

/// Ends at a stream's first event, and leaves a job that reads the rest.
Task<std::string> listen() {
  auto events = co_await ai().responses()->createStream({.model = "endless", .input = {"Go on."}});
  if (!co_await events->next()) co_return "empty";
  platform::spawn([events] -> Task<> {
    while (co_await events->next()) continue;
  });
  co_return "begun";
}

/// Calls back with the call's result, or with its error as text.
template <Task<std::string> (*call)()>
void start(const Napi::CallbackInfo& info) {
  platform::spawn(
      [callback = platform::ThreadSafeCallback(info[0], "AIProbe", platform::Backlog::unbounded)] -> Task<> {
        try {
          callback(co_await call());
        } catch (const QuorvoAIError& error) {
          callback("AI error: " + error.localizedDescription());
        } catch (const platform::Error& error) {
          callback(error.errorDomain());
        }
      });
}

/// What the process's native code has allocated and not yet freed. Unlike its resident memory, this leaves
/// out what the allocator keeps for later after a burst, and so grows with a leak alone.
Napi::Value heldBytes(const Napi::CallbackInfo& info) {
  const struct mallinfo2 usage = mallinfo2();
  return Napi::Number::New(info.Env(), static_cast<double>(usage.uordblks + usage.hblkhd));
}

Napi::Object registerProbe(Napi::Env env, Napi::Object exports) {
  exports["configure"] = Napi::Function::New<configure>(env);
  exports["answer"] = Napi::Function::New<start<answer>>(env);
  exports["stream"] = Napi::Function::New<start<stream>>(env);
  exports["credits"] = Napi::Function::New<start<credits>>(env);
  exports["glance"] = Napi::Function::New<start<glance>>(env);
  exports["listen"] = Napi::Function::New<start<listen>>(env);
  exports["heldBytes"] = Napi::Function::New<heldBytes>(env);
  return exports;
}

}  // namespace

NODE_API_MODULE(ai_probe, registerProbe)

}  // namespace quorvo
