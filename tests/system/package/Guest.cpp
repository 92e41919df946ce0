// An add-on that only sets the log level, which JavaScript must then see.

#include <node_api.h>
#include <quorvo/Quorvo.h>

NAPI_MODULE_INIT() {
  quorvo::QVOManager::setLogLevel(quorvo::QuorvoLogLevel::error);
  return exports;
}
