#include <atomic>
#include <cmath>
#include <future>
#include <thread>

#include "platform/dispatch/DispatchQueue.h"
#include "tests/support/common/ManualClock.h"
#include "tests/support/common/Waiting.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;
using test::eventually;

void onThreads(int count, const std::function<void(int)>& body) {
  std::vector<std::jthread> threads;
  for (int index = 0; index < count; ++index) threads.emplace_back(body, index);
}

TEST(DispatchQueue, RunsEverythingBeneathASerialTargetInOrderAndOneAtATime) {
  Queue target = DispatchQueue::serial("target", DispatchQueue::concurrent("root"));
  int total = 0;
  onThreads(4, [&](int) {
    Queue queue = DispatchQueue::serial("child", target);
    int next = 0;
    for (int step = 0; step < 5000; ++step) {
      auto item = [&, step] {
        EXPECT_EQ(next++, step);
        ++total;
      };
      step % 50 == 49 ? queue->sync(item) : queue->async(item);
    }
  });
  EXPECT_EQ(target->sync([&] { return total; }), 20'000);
}

TEST(DispatchQueue, SyncRunsOnTheCallerAndSurvivesNestingAndThrowing) {
  Queue queue = DispatchQueue::serial("queue");
  EXPECT_EQ(queue->sync([&] { return queue->sync(std::this_thread::get_id); }), std::this_thread::get_id());
  EXPECT_THROW(queue->sync([] { throw Error("test", 1); }), Error);
  queue->async([] { throw Error("test", 2); });
  EXPECT_TRUE(queue->sync([&] { return queue->isCurrent(); }));
  EXPECT_FALSE(queue->isCurrent());
}

TEST(DispatchQueue, BarriersRunAlone) {
  Queue queue = DispatchQueue::concurrent("queue");
  int left = 0;
  int right = 0;
  onThreads(4, [&](int) {
    for (int step = 0; step < 1000; ++step) {
      queue->asyncBarrier([&] { ++left, ++right; });
      queue->async([&] { EXPECT_EQ(left, right); });
      if (step % 100 == 0) queue->sync([&] { EXPECT_GT(left, step); });
    }
  });
  EXPECT_EQ(queue->syncBarrier([&] { return left; }), 4000);
}

TEST(DispatchQueue, BlockedItemsStarveNoOtherQueue) {
  std::promise<void> release;
  std::shared_future released = release.get_future();
  auto blocked = std::make_shared<std::atomic<int>>();
  for (int index = 0; index < 40; ++index)
    DispatchQueue::serial("blocked")->async([=] { ++*blocked, released.wait(); });
  EXPECT_TRUE(eventually([&] { return *blocked == 40; }));
  release.set_value();
}

TEST(MainQueue, WaitsForAMainThreadAndPassesToTheNextOffer) {
  std::vector<int> ran;
  DispatchQueue::main()->async([&] { ran.push_back(1); });
  Subscription first = offerMainThread([] {});
  EXPECT_TRUE(ran.empty());
  drainMainQueue();

  std::jthread successor(
      [&] { serveMainQueueUntil([done = false] mutable { return std::exchange(done, true); }); });
  DispatchQueue::main()->async([&] { ran.push_back(2); });
  first.cancel();
  successor.join();
  EXPECT_EQ(ran, (std::vector{1, 2}));
  EXPECT_FALSE(isMainThread());
}

TEST(Clock, RepeatsUntilCancelled) {
  auto clock = std::make_shared<test::ManualClock>();
  Queue queue = DispatchQueue::serial("queue");
  int ticks = 0;
  Subscription timer = clock->every(10s, queue, [&] { ++ticks; });
  clock->advance(35s);
  queue->sync([&] { timer.cancel(); });
  clock->advance(100s);
  EXPECT_EQ(queue->sync([&] { return ticks; }), 3);
  EXPECT_FALSE(clock->nextDelay());
}

TEST(Clock, RealDelaysFireInOrderOfTheirTime) {
  std::string fired;
  auto after = [&](Seconds delay, char name) {
    return Clock::system()->after(delay, DispatchQueue::main(), [&fired, name] { fired += name; });
  };
  Subscription never = after(Seconds(INFINITY), 'n');
  Subscription first = after(Seconds(NAN), 'a');
  Subscription second = after(20ms, 'b');
  EXPECT_TRUE(eventually([&] { return fired == "ab"; })) << fired;
}

}  // namespace
}  // namespace quorvo::platform
