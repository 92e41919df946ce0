#include "platform/node/ThreadSafeCallback.h"

#include <algorithm>
#include <mutex>
#include <numeric>

namespace quorvo::platform {
namespace {

/// Hands what the callback threw to the host, as the runtime does for a timer or an event listener. A
/// handler runs now; without one the process ends, or the worker. An environment that is ending has no
/// exception to hand on, and takes none.
void raiseUncaught(napi_env env) {
  bool isPending = false;
  napi_value error = nullptr;
  if (napi_is_exception_pending(env, &isPending) != napi_ok || !isPending) return;
  if (napi_get_and_clear_last_exception(env, &error) == napi_ok) napi_fatal_exception(env, error);
}

}  // namespace

/// The runtime frees a thread-safe function with its environment, whoever still holds it. Its finaliser
/// therefore waits for the call in progress and cuts this link.
struct ThreadSafeCallback::Link {
  using Function = Napi::TypedThreadSafeFunction<std::nullptr_t, Queued, deliver>;

  /// Once the call is over, what it held is freed, and the backlog has room again.
  void settle(std::size_t bytes) {
    std::lock_guard lock(mutex);
    --waitingCalls;
    waitingBytes -= bytes;
  }

  std::mutex mutex;
  std::optional<Function> function;
  Backlog backlog{};
  std::size_t waitingCalls = 0;
  std::size_t waitingBytes = 0;
};

/// A call on its way. The runtime may hand it back after the finaliser has run, so it keeps its link.
struct ThreadSafeCallback::Queued {
  Arguments arguments;
  std::size_t bytes;
  std::shared_ptr<Link> link;
};

ThreadSafeCallback::ThreadSafeCallback(Napi::Value callback, const std::string& resourceName, Backlog backlog)
    : link_(std::make_shared<Link>()) {
  // The runtime's own bound would block or refuse by count alone; the backlog weighs each call.
  constexpr std::size_t unlimitedQueue = 0;
  constexpr std::size_t oneOwner = 1;
  link_->backlog = backlog;
  link_->function =
      Link::Function::New(callback.Env(), callback.As<Napi::Function>(), resourceName, unlimitedQueue,
                          oneOwner, nullptr, [link = link_](Napi::Env, void*, std::nullptr_t*) {
                            std::lock_guard lock(link->mutex);
                            link->function.reset();
                          });
}

ThreadSafeCallback::~ThreadSafeCallback() {
  if (link_) release();
}

void ThreadSafeCallback::release() {
  std::lock_guard lock(link_->mutex);
  if (link_->function) link_->function->Release();
  link_->function.reset();
}

void ThreadSafeCallback::unreference(Napi::Env env) {
  std::lock_guard lock(link_->mutex);
  if (link_->function) link_->function->Unref(env);
}

bool ThreadSafeCallback::isOpen() const {
  std::lock_guard lock(link_->mutex);
  return link_->function.has_value();
}

ThreadSafeCallback::Outcome ThreadSafeCallback::enqueue(Arguments arguments, std::size_t bytes) const {
  Link& link = *link_;
  std::lock_guard lock(link.mutex);
  if (!link.function) return Outcome::ended;
  // A call that came alone may hold more than the bound allows, and then leaves no room for others.
  std::size_t room = link.backlog.bytes - std::min(link.waitingBytes, link.backlog.bytes);
  bool isFull = link.waitingCalls >= link.backlog.calls || bytes > room;
  if (isFull && link.waitingCalls > 0) return Outcome::full;
  auto* queued = new Queued{std::move(arguments), bytes, link_};
  if (link.function->NonBlockingCall(queued) != napi_ok) {
    // A function that is closing has already taken our share back, and must not be released again.
    link.function.reset();
    delete queued;
    return Outcome::ended;
  }
  ++link.waitingCalls;
  link.waitingBytes += bytes;
  return Outcome::queued;
}

void ThreadSafeCallback::deliver(Napi::Env env, Napi::Function callback, std::nullptr_t*, Queued* queued) {
  std::shared_ptr<Link> link = std::move(queued->link);
  std::size_t bytes = queued->bytes;
  {
    std::unique_ptr<Queued> owned(queued);
    call(env, callback, owned->arguments);
  }
  link->settle(bytes);
}

void ThreadSafeCallback::call(Napi::Env env, Napi::Function callback, Arguments& arguments) {
  if (env == nullptr) return;
  try {
    std::vector<napi_value> values = arguments(env);
    // The plain call leaves what the callback throws pending, for the host to be given.
    if (napi_call_function(env, env.Undefined(), callback, values.size(), values.data(), nullptr) ==
        napi_pending_exception)
      raiseUncaught(env);
  } catch (const Napi::Error& error) {
    error.ThrowAsJavaScriptException();
  }
}

napi_value ThreadSafeCallback::toJavaScript(Napi::Env env, std::int64_t number) {
  return Napi::Number::New(env, static_cast<double>(number));
}

napi_value ThreadSafeCallback::toJavaScript(Napi::Env env, const std::string& text) {
  return Napi::String::New(env, text);
}

napi_value ThreadSafeCallback::toJavaScript(Napi::Env env, const std::optional<std::string>& textOrNull) {
  return textOrNull ? toJavaScript(env, *textOrNull) : env.Null();
}

napi_value ThreadSafeCallback::toJavaScript(Napi::Env env, const std::vector<std::string>& texts) {
  auto array = Napi::Array::New(env, texts.size());
  for (std::uint32_t index = 0; index < texts.size(); ++index) array.Set(index, texts[index]);
  return array;
}

std::size_t ThreadSafeCallback::heapBytes(const std::optional<std::string>& textOrNull) {
  return textOrNull ? heapBytes(*textOrNull) : 0;
}

std::size_t ThreadSafeCallback::heapBytes(const std::vector<std::string>& texts) {
  return std::accumulate(texts.begin(), texts.end(), texts.capacity() * sizeof(std::string),
                         [](std::size_t sum, const std::string& text) { return sum + heapBytes(text); });
}

}  // namespace quorvo::platform
