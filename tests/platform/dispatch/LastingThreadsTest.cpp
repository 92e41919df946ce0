#include <cerrno>
#include <future>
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
  if (limit.unavailable()) GTEST_SKIP() << *limit.unavailable();
  limit.hold();
  auto ran = std::make_shared<std::atomic<bool>>(false);
  auto fired = std::make_shared<std::atomic<bool>>(false);
  DispatchQueue::serial("queue")->async([ran] { *ran = true; });
  Clock::system()->after(1ms, [fired] { *fired = true; }).detach();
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
  EXPECT_TRUE(eventually([&] { return *ran && *fired; }));
}

TEST(LastingThreads, AThreadThatWaitsForAQueueRunsWhatIsAheadOfItWhenThePoolCannotGrow) {
  ASSERT_FALSE(startLastingThreads());
  ThreadLimit limit;
  if (limit.unavailable()) GTEST_SKIP() << *limit.unavailable();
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

}  // namespace
}  // namespace quorvo::platform
