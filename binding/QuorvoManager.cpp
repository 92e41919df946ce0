/*
 * Wraps the native manager in a JavaScript class and keeps one shared instance for each
 * environment. `InitClassModule` defines the class, stores its constructor in the environment's
 * instance data and creates the instance that `shared` returns. Instance methods convert their
 * arguments where they have any and forward to the manager. Log lines and authorization answers
 * travel back through `ThreadSafeCallback` objects.
 */
#include "binding/QuorvoManager.h"

#include "binding/Conversions.h"
#include "binding/LogSlots.h"
#include "platform/base/UUID.h"

namespace quorvo {
namespace {

/// An environment's instance data.
struct References {
  // Kept per environment, because a JavaScript handle is valid only in the environment that made
  // it.
  Napi::FunctionReference constructor;
  Napi::ObjectReference sharedContextRef;
};

constexpr char instanceKey[] = "quorvoManager";

// Dereferenced without a check, so `InitClassModule` must have set the data in this environment
// first.
References& referencesOf(Napi::Env env) { return *env.GetInstanceData<References>(); }

std::string randomString() { return platform::makeUUIDString(); }

/// Runs before the object is wrapped: a dying worker could not unwrap it again.
const Napi::CallbackInfo& requiringManager(const Napi::CallbackInfo& info) {
  if (info[0].As<Napi::External<QVOManager>>().Data() != &QVOManager::shared())
    throw Napi::Error::New(info.Env(), "Invalid argument");
  return info;
}

}  // namespace

Napi::Object QuorvoManager::InitClassModule(Napi::Env env, Napi::Object exports, QVOManager& manager) {
  Napi::Function constructor = DefineClass(
      env, "QuorvoManager",
      {
          StaticAccessor<GetSharedQuorvoManager>("shared"),
          InstanceMethod<&QuorvoManager::showReleaseNotesWindowIfNeeded>("showReleaseNotesWindowIfNeeded"),
          InstanceMethod<&QuorvoManager::showReleaseNotesWindow>("showReleaseNotesWindow"),
          InstanceMethod<&QuorvoManager::requestAuthorizationCode>("requestAuthorizationCode"),
          InstanceMethod<&QuorvoManager::reportUsageEvent>("reportUsageEvent"),
          InstanceMethod<&QuorvoManager::askUserToShareEmail>("askUserToShareEmail"),
          StaticMethod<setLogHandle>("setLogHandle"),
          StaticAccessor<GetLogLevel, SetLogLevel>("logLevel"),
      });
  // Must come before `NewInstance`, which takes the constructor from this data. node-addon-api
  // deletes the struct when the environment ends.
  env.SetInstanceData(
      new References{Napi::Persistent(constructor), Napi::Persistent(Napi::Object::New(env))});
  exports["QuorvoManager"] = constructor;
  referencesOf(env).sharedContextRef.Set(instanceKey, NewInstance(env, manager));
  return exports;
}

Napi::Object QuorvoManager::NewInstance(Napi::Env env, QVOManager& manager) {
  // The External has no finalizer, so collecting it leaves the manager alone.
  return referencesOf(env).constructor.New({Napi::External<QVOManager>::New(env, &manager)});
}

QuorvoManager::QuorvoManager(const Napi::CallbackInfo& info)
    : ObjectWrap(requiringManager(info)), manager_(QVOManager::shared()) {}

Napi::Value QuorvoManager::GetSharedQuorvoManager(const Napi::CallbackInfo& info) {
  // The persistent holder object keeps the instance from being collected, and each read gives the
  // same object.
  return referencesOf(info.Env()).sharedContextRef.Get(instanceKey);
}

Napi::Value QuorvoManager::GetLogLevel(const Napi::CallbackInfo& info) {
  return Napi::Number::From(info.Env(), std::to_underlying(QVOManager::logLevel()));
}

void QuorvoManager::SetLogLevel(const Napi::CallbackInfo&, const Napi::Value& value) {
  // If the conversion throws, the level stays as it was and the script sees the exception. A value
  // of 2.9 is cut to 2.
  if (auto level = toInteger(value)) QVOManager::setLogLevel(QuorvoLogLevel{*level});
}

void QuorvoManager::setLogHandle(const Napi::CallbackInfo& info) {
  LogSlots& slots = LogSlots::shared();
  // `fill` inserts only into an empty slot, so without this step the thread's earlier function
  // would stay in place.
  slots.clear();
  slots.fill(platform::ThreadSafeCallback(info[0], randomString(), LogSlots::waitingLines));
  // The handler captures no JavaScript function, only the slots, which are immortal. `forward`
  // offers each line to the function of every thread that has set one.
  QVOManager::setLogHandle(
      [&slots](const std::string& line, QuorvoLogLevel level) { slots.forward(line, level); });
}

void QuorvoManager::showReleaseNotesWindowIfNeeded(const Napi::CallbackInfo&) {
  manager_.showReleaseNotesWindowIfNeeded();
}

void QuorvoManager::showReleaseNotesWindow(const Napi::CallbackInfo&) { manager_.showReleaseNotesWindow(); }

void QuorvoManager::requestAuthorizationCode(const Napi::CallbackInfo& info) {
  std::optional<std::string> clientID = toText(info[0]);
  // The exception from the conversion is pending, so no request is made and the callback is not
  // called.
  if (!clientID) return;
  // One answer, and then the callback is released.
  auto callback =
      std::make_shared<platform::ThreadSafeCallback>(info[1], randomString(), platform::Backlog::unbounded);
  // An absent error stays absent through `transform`; a present one reaches the script as the text
  // from `errorText`.
  manager_.requestAuthorizationCodeWithClientID(
      std::move(*clientID),
      [callback](std::optional<std::string> code, std::optional<platform::Error> error) {
        (*callback)(std::move(code), error.transform(errorText));
        // A copy of this completion that lingers must not keep the event loop alive.
        callback->release();
      });
}

void QuorvoManager::reportUsageEvent(const Napi::CallbackInfo& info) {
  // Nothing is reported when the conversion throws.
  if (auto event = toInteger(info[0])) manager_.reportUsageEvent(*event);
}

void QuorvoManager::askUserToShareEmail(const Napi::CallbackInfo&) { manager_.askUserToShareEmail(); }

}  // namespace quorvo
