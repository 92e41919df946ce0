#include "sdk/core/StartUp.h"

#include <atomic>
#include <cstdlib>

#include "platform/application/Application.h"
#include "platform/application/NotificationCenter.h"
#include "platform/base/Immortal.h"
#include "platform/dispatch/ThreadPool.h"
#include "sdk/core/QVOManager.h"
#include "sdk/foundation/QVOLibraryInfo.h"
#include "sdk/foundation/logging/QuorvoLogger.h"
#include "sdk/foundation/storage/RetroactiveConformacne.h"

namespace quorvo {
namespace {

using platform::Subscription;

void setLaunchObserver(Subscription observer) {
  static auto& slot = platform::immortal<Atomic<Subscription>>();
  slot.mutate([&](Subscription& current) { std::swap(current, observer); });
}

/// Using the marker keeps it in the binary, where tools look for it.
void printClientVersion() {
  using Cell = Atomic<platform::FileHandle>;
  RetroactiveConformacne<Cell> nowhere{std::make_shared<Cell>(platform::FileHandle::nullDevice())};
  nowhere.print({QVOLibraryInfo::quorvoClientVersion().value_or("")});
}

/// Synchronously, on the main thread: without a worker, the logger's queue has no other thread to write it.
void logThreadRefusals() {
  platform::reportThreadRefusals(
      [log = QuorvoLogger::shared()->categorizedLogger("Threads")](const platform::Error& refusal) {
        log->error(refusal.localizedDescription(), platform::currentDate(), {}, false);
      });
}

void willFinishLaunching() {
  QVOManager::shared().startWithConfiguration(QuorvoConfiguration::default_());
  setLaunchObserver({});
}

void unload() {
  // A native program may end without terminating the application.
  platform::Application::awaitExitHolds();
  std::atomic_ref(__QCV).store(nullptr);
  setLaunchObserver({});
}

}  // namespace

void startUp() noexcept {
  platform::runGuarded([] {
    logThreadRefusals();
    // Before the load's own work grows the pool, which would take what threads the system has left. A
    // refusal is logged, and the first call tries again.
    platform::startLastingThreads();
    printClientVersion();
    QVOManager::shared();
    setLaunchObserver(platform::NotificationCenter::default_().addObserver(
        platform::Application::willFinishLaunchingNotification, willFinishLaunching));
    std::atexit(unload);
  });
}

}  // namespace quorvo
