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
  if (!terminated.exchange(true)) NotificationCenter::default_().post(willTerminateNotification);
  awaitExitHolds();
}

void Application::awaitExitHolds() {
  static std::atomic<Seconds> grace = Seconds(1);
  auto start = std::chrono::steady_clock::now();
  ExitHold::awaitAll(grace);
  grace = grace.load() - (std::chrono::steady_clock::now() - start);
}

}  // namespace quorvo::platform
