#pragma once

#include <napi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvo::platform {

/// A JavaScript function that any thread may call or release, even after its environment has ended.
/// It keeps the event loop alive until it is released or destroyed; earlier calls are still delivered.
class ThreadSafeCallback {
 public:
  /// On the JavaScript thread. Throws the runtime's error if `callback` is no function.
  ThreadSafeCallback(Napi::Value callback, const std::string& resourceName);
  ThreadSafeCallback(ThreadSafeCallback&&) = default;
  ~ThreadSafeCallback();

  void release();

  /// Lets the event loop end without it. On the JavaScript thread.
  void unreference(Napi::Env env);

  /// Queues a call with an undefined receiver, and never blocks. False once released or the environment has
  /// ended. What the function throws is left to the runtime.
  template <class... Values>
  bool operator()(Values... values) const {
    return enqueue([... values = std::move(values)]([[maybe_unused]] Napi::Env env) {
      return std::vector<napi_value>{toJavaScript(env, values)...};
    });
  }

 private:
  using Arguments = std::move_only_function<std::vector<napi_value>(Napi::Env)>;
  struct Link;

  static napi_value toJavaScript(Napi::Env env, std::int64_t number);
  static napi_value toJavaScript(Napi::Env env, const std::string& text);
  static napi_value toJavaScript(Napi::Env env, const std::optional<std::string>& textOrNull);
  static napi_value toJavaScript(Napi::Env env, const std::vector<std::string>& texts);
  static void deliver(Napi::Env env, Napi::Function callback, std::nullptr_t*, Arguments* queued);

  bool enqueue(Arguments arguments) const;

  std::shared_ptr<Link> link_;
};

}  // namespace quorvo::platform
