#pragma once

#include <napi.h>

#include "sdk/core/QVOManager.h"

namespace quorvo {

/// The JavaScript class: it converts arguments and forwards each call to the native manager.
/// Each environment has a class and one instance of its own, used on its JavaScript thread.
class QuorvoManager : public Napi::ObjectWrap<QuorvoManager> {
 public:
  static Napi::Object InitClassModule(Napi::Env env, Napi::Object exports, QVOManager& manager);

  /// Throws unless it is called by `NewInstance`.
  explicit QuorvoManager(const Napi::CallbackInfo& info);

 private:
  static Napi::Object NewInstance(Napi::Env env, QVOManager& manager);

  static Napi::Value GetSharedQuorvoManager(const Napi::CallbackInfo& info);
  static Napi::Value GetLogLevel(const Napi::CallbackInfo& info);
  static void SetLogLevel(const Napi::CallbackInfo& info, const Napi::Value& value);
  static void setLogHandle(const Napi::CallbackInfo& info);

  void showReleaseNotesWindowIfNeeded(const Napi::CallbackInfo& info);
  void showReleaseNotesWindow(const Napi::CallbackInfo& info);
  void requestAuthorizationCode(const Napi::CallbackInfo& info);
  void reportUsageEvent(const Napi::CallbackInfo& info);
  void askUserToShareEmail(const Napi::CallbackInfo& info);

  QVOManager& manager_;
};

}  // namespace quorvo
