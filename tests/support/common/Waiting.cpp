/*
 * Polls a condition on the calling thread, with half a millisecond between rounds, and drains the
 * main queue before each check so that queued work can make it true.
 */
#include "tests/support/common/Waiting.h"

#include <thread>

namespace quorvo::test {

bool eventually(const std::function<bool()>& condition) {
  using namespace std::chrono_literals;
  platform::Subscription offer = platform::offerMainThread([] {});
  for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;) {
    platform::drainMainQueue();
    if (condition()) return true;
    std::this_thread::sleep_for(500us);
  }
  return false;
}

}  // namespace quorvo::test
