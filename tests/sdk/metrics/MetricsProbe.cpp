// An add-on with the health metrics and nothing else, for metrics-in-node.test.js.

#include "platform/base/Immortal.h"
#include "platform/http/URLSession.h"
#include "platform/node/NodeHost.h"
#include "sdk/foundation/logging/QuorvoLogger.h"
#include "tests/sdk/metrics/MetricsChain.h"

namespace quorvo {
namespace {

// Built at the first call and kept for the life of the process; later calls get the same chain.
test::MetricsChain& chain() {
  static auto& chain = platform::immortal<test::MetricsChain>(
      QuorvoLogger::shared()->categorizedLogger("Probe"), platform::Clock::system());
  return chain;
}

void sendError(const Napi::CallbackInfo& info) {
  chain().adapter.sendError(info[0].ToNumber().Int64Value(), std::nullopt, std::nullopt);
}

/// Reads an answer for as long as it lasts.
void download(const Napi::CallbackInfo& info) {
  // The URL is parsed in the capture, while `info` is still valid, because the download may go on
  // after the callback has returned. An address that does not parse fails here, before a task is
  // spawned.
  platform::spawn([url = URL::parse(info[0].ToString().Utf8Value()).value()] -> Task<> {
    auto answer = co_await platform::URLSession::shared()->bytes({url});
    while (co_await answer.bytes.next()) continue;
  });
}

Napi::Object registerProbe(Napi::Env env, Napi::Object exports) {
  // Builds the chain while the add-on loads, so its timer is started before a script can send an
  // error.
  chain();
  exports["sendError"] = Napi::Function::New<sendError>(env);
  exports["download"] = Napi::Function::New<download>(env);
  platform::hostApplication(env);
  return exports;
}

}  // namespace

NODE_API_MODULE(metrics_probe, registerProbe)

}  // namespace quorvo
