#include "platform/node/ThreadSafeCallback.h"

#include <mutex>

namespace quorvo::platform {

/// The runtime frees a thread-safe function with its environment, whoever still holds it. Its finaliser
/// therefore waits for the call in progress and cuts this link.
struct ThreadSafeCallback::Link {
  using Function = Napi::TypedThreadSafeFunction<std::nullptr_t, Arguments, deliver>;

  std::mutex mutex;
  std::optional<Function> function;
};

ThreadSafeCallback::ThreadSafeCallback(Napi::Value callback, const std::string& resourceName)
    : link_(std::make_shared<Link>()) {
  constexpr std::size_t unlimitedQueue = 0;
  constexpr std::size_t oneOwner = 1;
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

bool ThreadSafeCallback::enqueue(Arguments arguments) const {
  std::lock_guard lock(link_->mutex);
  if (!link_->function) return false;
  auto* queued = new Arguments(std::move(arguments));
  if (link_->function->NonBlockingCall(queued) == napi_ok) return true;
  // A function that is closing has already taken our share back, and must not be released again.
  link_->function.reset();
  delete queued;
  return false;
}

void ThreadSafeCallback::deliver(Napi::Env env, Napi::Function callback, std::nullptr_t*, Arguments* queued) {
  std::unique_ptr<Arguments> arguments(queued);
  if (env == nullptr) return;
  try {
    std::vector<napi_value> values = (*arguments)(env);
    // The plain call leaves what the callback throws pending, untouched.
    napi_call_function(env, env.Undefined(), callback, values.size(), values.data(), nullptr);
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

}  // namespace quorvo::platform
