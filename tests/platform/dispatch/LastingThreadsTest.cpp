#include <cerrno>
#include <future>
#include <thread>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/ThreadPool.h"
#include "tests/support/common/ThreadLimit.h"
#include "tests/support/common/Waiting.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;
using test::eventually;
using test::ThreadLimit;

TEST(LastingThreads, AreRefusedInTheSystemsWordsAndWorkWaitsForTheCallThatGetsThem) {
  ThreadLimit limit;
  limit.hold();
  std::atomic<bool> ran = false;
  std::atomic<bool> fired = false;
  DispatchQueue::serial("queue")->async([&] { ran = true; });
  Clock::system()->after(1ms, [&] { fired = true; }).detach();
  for (int call = 0; call < 2; ++call) {
    auto refusal = startLastingThreads();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->errorDomain(), NSPOSIXErrorDomain);
    EXPECT_EQ(refusal->errorCode(), EAGAIN);
    EXPECT_EQ(refusal->localizedDescription(),
              "Cannot start the thread quorvo-worker: Resource temporarily unavailable");
  }
  limit.lift();
  EXPECT_FALSE(startLastingThreads());
  EXPECT_TRUE(eventually([&] { return ran && fired; }));
}

TEST(LastingThreads, AThreadThatWaitsForAQueueRunsWhatIsAheadOfItWhenThePoolCannotGrow) {
  ASSERT_FALSE(startLastingThreads());
  ThreadLimit limit;
  limit.hold();
  Queue other = DispatchQueue::serial("other");
  std::promise<std::vector<int>> done;
  DispatchQueue::serial("caller")->async([&] {
    std::vector<int> order;
    other->async([&] { order.push_back(1); });
    other->sync([&] { order.push_back(2); });
    done.set_value(order);
  });
  EXPECT_EQ(done.get_future().get(), (std::vector<int>{1, 2}));
}

TEST(LastingThreads, AThreadInSyncRunsWhatIsAheadOfItHoweverItemsArriveWhenThePoolHasNoThread) {
  ThreadLimit limit;
  constexpr int rounds = 2000;
  Queue queue = DispatchQueue::serial("queue");
  std::atomic<int> ran = 0;
  std::promise<void> start;
  std::thread feeder([&, started = start.get_future()] {
    started.wait();
    for (int round = 0; round < rounds; ++round) queue->async([&] { ++ran; });
  });
  limit.hold();
  start.set_value();
  for (int round = 0; round < rounds; ++round) queue->sync([] {});
  feeder.join();
  queue->sync([] {});
  EXPECT_EQ(ran, rounds);
}

}  // namespace
}  // namespace quorvo::platform
