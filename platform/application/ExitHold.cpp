#include "platform/application/ExitHold.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/base/Immortal.h"

namespace quorvo::platform {
namespace {

std::atomic<long> holds = 0;
std::atomic<int> waiters = 0;

struct Signal {
  std::mutex mutex;
  std::condition_variable released;
};

Signal& signal() {
  static auto& signal = immortal<Signal>();
  return signal;
}

}  // namespace

ExitHold::ExitHold() noexcept { ++holds; }

ExitHold::~ExitHold() {
  if (!held_ || --holds > 0 || waiters == 0) return;
  std::lock_guard lock(signal().mutex);
  signal().released.notify_all();
}

bool ExitHold::awaitAll(Seconds limit) {
  ++waiters;
  std::unique_lock lock(signal().mutex);
  bool released = signal().released.wait_for(lock, limit, [] { return holds == 0; });
  --waiters;
  return released;
}

}  // namespace quorvo::platform
