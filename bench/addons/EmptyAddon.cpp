/*
 * Loads as a Node-API addon that leaves its exports as given.
 */
#include <node_api.h>

NAPI_MODULE_INIT() {
  static_cast<void>(env);
  return exports;
}
