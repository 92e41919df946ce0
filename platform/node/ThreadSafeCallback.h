#pragma once

#include <napi.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvo::platform {

/// How much may wait for the JavaScript thread: a call that would take the waiting past either bound is
/// refused, unless nothing waits, so that a single call of any size gets through. The bytes are those that
/// the waiting calls hold in memory, their values and their own upkeep; the call in progress counts until it
/// returns.
struct Backlog {
  std::size_t calls;
  std::size_t bytes;

  /// Fit only for calls that come at our own pace, never at a peer's.
  static const Backlog unbounded;
};

inline constexpr Backlog Backlog::unbounded{.calls = SIZE_MAX, .bytes = SIZE_MAX};

/// A JavaScript function that any thread may call or release, even after its environment has ended.
/// It keeps the event loop alive until it is released or destroyed; earlier calls are still delivered.
///
/// What the function throws reaches the host as from any other callback: its handler for uncaught
/// exceptions, or else the end of the process, or of the worker.
class ThreadSafeCallback {
 public:
  enum class Outcome {
    queued,
    full,   ///< Past the backlog; a later call may find room.
    ended,  ///< Released, or its environment has ended.
  };

  /// On the JavaScript thread. Throws the runtime's error if `callback` is no function.
  ThreadSafeCallback(Napi::Value callback, const std::string& resourceName, Backlog backlog);
  ThreadSafeCallback(ThreadSafeCallback&&) = default;
  ~ThreadSafeCallback();

  void release();

  /// Lets the event loop end without it. On the JavaScript thread.
  void unreference(Napi::Env env);

  /// False once released or the environment has ended.
  bool isOpen() const;

  /// Queues a call with an undefined receiver, and never blocks.
  template <class... Values>
  Outcome operator()(Values... values) const {
    std::size_t bytes = (sizeof(Arguments) + ... + (sizeof(Values) + heapBytes(values)));
    return enqueue(
        [... values = std::move(values)]([[maybe_unused]] Napi::Env env) {
          return std::vector<napi_value>{toJavaScript(env, values)...};
        },
        bytes);
  }

 private:
  using Arguments = std::move_only_function<std::vector<napi_value>(Napi::Env)>;
  struct Link;
  struct Queued;

  static napi_value toJavaScript(Napi::Env env, std::int64_t number);
  static napi_value toJavaScript(Napi::Env env, const std::string& text);
  static napi_value toJavaScript(Napi::Env env, const std::optional<std::string>& textOrNull);
  static napi_value toJavaScript(Napi::Env env, const std::vector<std::string>& texts);
  static std::size_t heapBytes(std::int64_t) { return 0; }
  static std::size_t heapBytes(const std::string& text) { return text.capacity(); }
  static std::size_t heapBytes(const std::optional<std::string>& textOrNull);
  static std::size_t heapBytes(const std::vector<std::string>& texts);
  static void deliver(Napi::Env env, Napi::Function callback, std::nullptr_t*, Queued* queued);
  static void call(Napi::Env env, Napi::Function callback, Arguments& arguments);

  Outcome enqueue(Arguments arguments, std::size_t bytes) const;

  std::shared_ptr<Link> link_;
};

}  // namespace quorvo::platform
