/*
 * Registers the addon: loading it puts the manager class on the exports, then calls
 * `hostApplication` with the environment.
 */
#include "binding/QuorvoManager.h"
#include "platform/node/NodeHost.h"

namespace quorvo {
namespace {

Napi::Object InitModule(Napi::Env env, Napi::Object exports) {
  QuorvoManager::InitClassModule(env, exports, QVOManager::shared());
  platform::hostApplication(env);
  return exports;
}

}  // namespace

NODE_API_MODULE(node_quorvo_binding, InitModule)

}  // namespace quorvo
