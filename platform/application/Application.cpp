#include "platform/application/Application.h"

#include <atomic>

#include "platform/application/ExitHold.h"
#include "platform/application/NotificationCenter.h"

namespace quorvo::platform {

void Application::finishLaunching() {
  static std::atomic<bool> launched = false;
  if (!launched.exchange(true)) NotificationCenter::default_().post(willFinishLaunchingNotification);
}

void Application::becomeActive() { NotificationCenter::default_().post(didBecomeActiveNotification); }

void Application::terminate() {
  static std::atomic<bool> terminated = false;
  if (terminated.exchange(true)) return;
  NotificationCenter::default_().post(willTerminateNotification);
  ExitHold::awaitAll(Seconds(1));
}

}  // namespace quorvo::platform
