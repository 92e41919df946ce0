/*
 * Drives a credits cache with a hand-moved clock and fetches that stay suspended until they are
 * answered. A request runs as a job on the main queue; if the cache starts a fetch for it, the
 * fetch records its cancellation token and then its continuation. The tests pick that continuation
 * up by number and resume or fail it, which fixes the order in which overlapping requests, answers
 * and invalidations meet.
 */
#include "ai/implementation/CreditsCache.h"
#include "platform/dispatch/Continuation.h"
#include "tests/support/common/ManualClock.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

using namespace platform;
using namespace test;
using namespace std::chrono_literals;

/// Fetches wait for the test's answer. Balances are told apart by the identifier of their one entry.
class Credits : public testing::Test {
 protected:
  /// Returns when the request stands in the cache's line.
  Job<std::string> request(bool forceUpdate = false) {
    auto job = spawn(
        [=, this] -> Task<std::string> {
          co_return (co_await cache.balances(forceUpdate, [this] { return fetch(); })).balances.at(0).id;
        },
        DispatchQueue::main());
    // Running an empty task turns the main loop, so the spawned job reaches the cache before the
    // next request is made.
    runMainLoop([] -> Task<> { co_return; });
    return job;
  }

  Task<CreditsCache::Balances> fetch() {
    co_await resumeOn(DispatchQueue::main());
    // The token is stored before the continuation, so once awaitFetch sees fetch 2,
    // cancellations[1] exists as well.
    cancellations.push_back(co_await cancellationToken());
    std::string id =
        co_await withContinuation<std::string>([this](auto answer) { fetches.push_back(answer); });
    co_return {.balances = {{.id = id}}};
  }

  // Numbers count from one. The size must match exactly, so a surplus fetch fails here too.
  Continuation<std::string> awaitFetch(std::size_t number) {
    EXPECT_TRUE(eventually([&] { return fetches.size() == number; }));
    return fetches.at(number - 1);
  }

  static std::string resultOf(const Job<std::string>& job) { return runMainLoop(job.value()); }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  CreditsCache cache{clock};
  std::vector<Continuation<std::string>> fetches;
  std::vector<std::stop_token> cancellations;
};

TEST_F(Credits, OverlappingRequestsShareAFetchThatIsKeptForFiveMinutesFromItsEnd) {
  Job first = request();
  Job forced = request(true);
  first.cancel();
  auto answer = awaitFetch(1);
  clock->advance(100s);
  answer.resume("one");
  EXPECT_EQ(resultOf(first), "one");
  EXPECT_EQ(resultOf(forced), "one");
  EXPECT_FALSE(cancellations[0].stop_requested());

  // Freshness counts from the answer, not the start: 399.5 s after the fetch began, "one" is still
  // served, and half a second later it is stale.
  clock->advance(299.5s);
  EXPECT_EQ(resultOf(request()), "one");
  clock->advance(0.5s);
  Job stale = request();
  awaitFetch(2).resume("two");
  EXPECT_EQ(resultOf(stale), "two");
}

TEST_F(Credits, AFailedFetchReachesAllItsCallersAndLeavesFreshBalances) {
  Job first = request();
  awaitFetch(1).resume("one");
  resultOf(first);

  Job forced = request(true);
  Job joined = request(true);
  // While the forced fetch is open, an unforced request is answered from the kept balances instead
  // of joining it.
  EXPECT_EQ(resultOf(request()), "one");
  awaitFetch(2).fail(Error("service", 5));
  EXPECT_EQ(failureOf(forced.value()).errorCode(), 5);
  EXPECT_EQ(failureOf(joined.value()).errorCode(), 5);
  EXPECT_EQ(resultOf(request()), "one");
}

TEST_F(Credits, AFetchOvertakenByAnInvalidationKeepsNothingAndSparesTheNewerOne) {
  Job overtaken = request();
  auto oldAnswer = awaitFetch(1);
  runMainLoop(cache.invalidate());
  EXPECT_TRUE(cancellations[0].stop_requested());

  Job newer = request();
  auto newAnswer = awaitFetch(2);
  // The old answer arrives while the newer fetch is open. It must neither be kept nor displace
  // that fetch, or the next request would get "old" or start a third one.
  oldAnswer.resume("old");
  EXPECT_EQ(resultOf(overtaken), "old");
  Job joined = request();
  newAnswer.resume("new");
  EXPECT_EQ(resultOf(newer), "new");
  EXPECT_EQ(resultOf(joined), "new");
  EXPECT_EQ(fetches.size(), 2U);
}

}  // namespace
}  // namespace quorvo
