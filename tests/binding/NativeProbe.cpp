// Native code of a host: an add-on that links against the platform add-on and carries none of the library.

#include <napi.h>

#include "platform/dispatch/Thread.h"
#include "sdk/core/QCFunctions.h"
#include "sdk/foundation/QVOLibraryInfo.h"
#include "sdk/foundation/logging/QuorvoLogger.h"

namespace quorvo {
namespace {

/// Logs a number of lines such as "line 7" from another thread, counting from the second argument.
void logLines(const Napi::CallbackInfo& info) {
  platform::startThread("lines",
                        [count = info[0].ToNumber().Int32Value(), first = info[1].ToNumber().Int32Value()] {
                          for (int index = 0; index < count; ++index)
                            QuorvoLogger::shared()->warning("line " + std::to_string(first + index));
                        });
}

void useOlderInterface(const Napi::CallbackInfo&) {
  QCEnableDebugLogging(true);
  QCReportUsageEvent("sign-out");
}

Napi::Object registerProbe(Napi::Env env, Napi::Object exports) {
  static int stranger = 0;
  exports["foreignExternal"] = Napi::External<int>::New(env, &stranger);
  exports["marker"] = __QCV;
  exports["logLines"] = Napi::Function::New<logLines>(env);
  exports["useOlderInterface"] = Napi::Function::New<useOlderInterface>(env);
  return exports;
}

}  // namespace

NODE_API_MODULE(native_probe, registerProbe)

}  // namespace quorvo
