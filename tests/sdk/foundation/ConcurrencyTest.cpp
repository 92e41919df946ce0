/*
 * Checks the queue hierarchy, the hand-over to the main thread and the atomic cell. Labels and
 * targets are compared directly, while the other two need a running main loop and several
 * competing threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/concurrency/DispatchWorker.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

TEST(Queues, HangBelowOneRootAndAreNamedAfterTheirTargets) {
  DispatchWorker connector = makeSerialQueue("connector", xpcQueue());
  EXPECT_EQ(connector.queue()->label(), ".xpc.connector");
  // Work on a queue also counts as running on the queue it targets.
  EXPECT_TRUE(connector.sync([] { return xpcQueue()->isCurrent(); }));
  EXPECT_EQ(xpcQueue()->target(), rootQueue());

  EXPECT_EQ(fileStorageQueue()->label(), ".fileStorage");
  EXPECT_FALSE(fileStorageQueue()->isSerial() || rootQueue()->isSerial());

  EXPECT_EQ(Atomic(true).queue()->label(), ".AtomicQueue-Bool");
  EXPECT_EQ(Atomic<URL>().queue()->label(), ".AtomicQueue-URL");
}

TEST(Queues, HandOverToTheMainThreadLaterEvenFromIt) {
  bool ran = false;
  test::runMainLoop([&]() -> Task<> {
    dispatchToMainQueue([&] { ran = platform::isMainThread(); });
    // The block is queued even when the caller is already on the main thread, so it cannot have
    // run yet.
    EXPECT_FALSE(ran);
    co_return;
  });
  EXPECT_TRUE(test::eventually([&] { return ran; }));
}

TEST(Atomic, LosesNoMutationAndShowsNoHalfOne) {
  using Counters = std::pair<int, int>;
  Atomic<Counters> cell;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&] {
      for (int round = 0; round < 1000; ++round) {
        // Both counters change in one mutation, so a reader that sees them differ has seen half of
        // it.
        cell.mutate([](Counters& counters) { counters = {counters.first + 1, counters.second + 1}; });
        auto [first, second] = cell.value();
        ASSERT_EQ(first, second);
      }
    });
  }
  // Destroying a jthread joins it, so all 4 × 1000 mutations are done before the final read.
  threads.clear();
  EXPECT_EQ(cell.read(&Counters::first), 4000);
}

}  // namespace
}  // namespace quorvo
