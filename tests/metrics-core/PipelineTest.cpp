/*
 * Drives the stages a metric passes through: a service that hands converted messages to several
 * backends, a backend that repeats rejected batches, an in-memory store with a capacity, and a
 * backend that gathers messages and passes them on in batches. Recorder stands at the end of each
 * chain and notes what arrives. Delivery may happen on another thread, so the tests poll with
 * eventually, and they run delays down by advancing a ManualClock instead of sleeping.
 */
#include <gmock/gmock.h>

#include <mutex>

#include "metrics-core/BackendListService.h"
#include "metrics-core/buffering/BufferingMetricsBackend.h"
#include "metrics-core/buffering/InMemoryMetricsStore.h"
#include "metrics-core/retry/RetryMetricsBackend.h"
#include "tests/support/common/ManualClock.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using test::eventually;
using Batch = std::vector<int>;
using Batches = std::vector<Batch>;
using FlushSettings = BufferingMetricsBackendConfig::FlushSettings;

/// Records every batch, and rejects the first few.
class Recorder final : public MetricsBackend<int> {
 public:
  explicit Recorder(std::size_t rejections = 0) : rejections_(rejections) {}

  void process(const Batch& batch) override {
    std::lock_guard lock(mutex_);
    batches_.push_back(batch);
    // The batch is recorded before this check, so rejected attempts count too. With rejections_ at
    // 1, the first call sees size 1 and throws, and the second sees size 2 and passes.
    if (batches_.size() <= rejections_) throw std::runtime_error("rejected");
  }

  /// Once there are at least `count`.
  Batches batches(std::size_t count = 0) {
    // The lock is taken anew for each poll, so that process() can get in between. With a count of
    // 0 the condition holds at once and nothing is waited for.
    EXPECT_TRUE(eventually([&] {
      std::lock_guard lock(mutex_);
      return batches_.size() >= count;
    }));
    std::lock_guard lock(mutex_);
    return batches_;
  }

 private:
  std::size_t rejections_;
  std::mutex mutex_;
  Batches batches_;
};

struct LengthsOfWords final : MessageConverter<std::string, int> {
  Batch convert(const std::vector<std::string>& words) override {
    Batch lengths;
    // Empty words leave no entry: {"a", "", "abc"} becomes {1, 3}.
    for (const std::string& word : words)
      if (!word.empty()) lengths.push_back(static_cast<int>(word.size()));
    return lengths;
  }
};

TEST(BackendListService, AFailingBackendDoesNotKeepTheBatchFromTheNext) {
  // Nine rejections outnumber the two batches sent, so this backend throws each time.
  auto failing = std::make_shared<Recorder>(9);
  auto working = std::make_shared<Recorder>();
  BackendListService<std::string> service;
  service.add(failing, std::make_shared<LengthsOfWords>());
  service.add(working, std::make_shared<LengthsOfWords>());

  service.send({"a", "", "abc"});
  service.send("ab");

  // batches() is called without a count and so does not wait: both batches must have arrived by
  // the time send() returns.
  EXPECT_EQ(failing->batches(), (Batches{{1, 3}, {2}}));
  EXPECT_EQ(working->batches(), failing->batches());
}

TEST(RetryMetricsBackend, RepeatsARejectedBatchAfterItsDelays) {
  struct Case {
    RetryMetricsBackendConfig configuration;
    std::size_t rejections;
    std::vector<double> delays;
  };
  // The first number is the count of attempts, so 3 attempts have 2 delays between them, and 0
  // still gives one attempt. The flag makes the delay double, as in 10 and then 20. A delay of
  // 1500us is cut to whole milliseconds, hence 0.001.
  const Case cases[] = {
      {RetryMetricsBackendConfig::default_(), 9, {10, 20}},
      {RetryMetricsBackendConfig::default_(), 1, {10}},
      {{3, 2s, false}, 9, {2, 2}},
      {{2, 1500us, false}, 9, {0.001}},
      {{0, 5s, true}, 9, {}},
  };
  for (const auto& [configuration, rejections, delays] : cases) {
    auto clock = std::make_shared<test::ManualClock>(Date());
    auto recorder = std::make_shared<Recorder>(rejections);
    auto backend = std::make_shared<RetryMetricsBackend<int>>(recorder, configuration, clock);
    // An empty batch must not reach the recorder, or it would appear among the batches compared
    // below.
    backend->process(Batch{});
    backend->process(7);
    // This drops the test's own reference, so a retry that is still due has to keep the backend
    // alive by itself.
    std::weak_ptr released = std::exchange(backend, nullptr);

    for (double delay : delays) {
      // The rejection may be handled on another thread. Advancing before the retry is scheduled
      // would leave nextDelay() empty and the clock ahead of it.
      ASSERT_TRUE(eventually([&] { return clock->nextDelay().has_value(); }));
      EXPECT_DOUBLE_EQ(clock->nextDelay()->count(), delay);
      clock->advance(Seconds(delay));
    }
    // Once the backend is gone no attempt can follow, so the record below is final and needs no
    // count to wait for.
    ASSERT_TRUE(eventually([&] { return released.expired(); }));
    EXPECT_EQ(recorder->batches(), Batches(delays.size() + 1, {7}));
  }
}

TEST(InMemoryMetricsStore, DropsTheOldestPastItsCapacity) {
  const std::pair<std::optional<int>, Batch> cases[] = {
      {std::nullopt, {1, 2, 3, 4}}, {2, {3, 4}}, {0, {}}, {-1, {}}};
  for (const auto& [capacity, kept] : cases) {
    InMemoryMetricsStore<int> store({1, 2, 3}, capacity);
    // The capacity is not applied to the initial contents: even with a capacity of 2, 0 or -1 all
    // three are there until the next store() trims them.
    EXPECT_EQ(store.count(), 3);
    store.store({4});
    EXPECT_EQ(store.fetchAll(), kept);
  }
}

class BufferingMetricsBackendTest : public Test {
 protected:
  // Takes the fixture's members as they are now, so a test that replaces the recorder or the store
  // must do so before calling this.
  auto make(BufferingMetricsBackendConfig configuration) {
    return BufferingMetricsBackend<int>::make(recorder, store, configuration, clock);
  }
  bool storeHolds(int count) {
    return eventually([&] { return store->count() == count; });
  }

  std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>();
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<BufferingMetricsStore<int>> store = std::make_shared<InMemoryMetricsStore<int>>();
};

TEST_F(BufferingMetricsBackendTest, FlushesAtFifteenMessagesOrSecondsAndLivesUntilStopped) {
  auto backend = make(BufferingMetricsBackendConfig::default_());
  // 14 messages stay below the limit of 15, and the single one after them reaches it. The next 14
  // then wait in the store for the timer.
  backend->process(Batch(14, 1));
  backend->process(1);
  backend->process(Batch(14, 2));
  EXPECT_EQ(recorder->batches(1), (Batches{Batch(15, 1)}));
  ASSERT_TRUE(storeHolds(14));

  std::weak_ptr released = std::exchange(backend, nullptr);
  // The clock has not moved since the start, so the whole interval is left.
  EXPECT_EQ(clock->nextDelay(), 15s);
  clock->advance(15s);
  EXPECT_EQ(recorder->batches(2).back(), Batch(14, 2));

  released.lock()->process(3);
  // Stopping flushes what is left without waiting for the size or the timer, and ends what kept
  // the backend alive.
  released.lock()->stop();
  EXPECT_EQ(recorder->batches(3).back(), Batch{3});
  EXPECT_TRUE(eventually([&] { return released.expired(); }));
}

TEST_F(BufferingMetricsBackendTest, TakesMessagesOnlyWhileRunning) {
  // The flag leaves the backend stopped, so message 1 is dropped, as is 3 after stop(). Message 2
  // goes out with stop(), though the size of 3 was not reached.
  auto backend = make({FlushSettings::byBufferSize(3), false});
  backend->process(1);
  backend->start();
  backend->process(2);
  backend->stop();
  backend->process(3);
  backend->start();
  backend->process({4, 5, 6});
  EXPECT_EQ(recorder->batches(2), (Batches{{2}, {4, 5, 6}}));
  // Flushing by size alone sets no timer.
  EXPECT_EQ(clock->nextDelay(), std::nullopt);
}

TEST_F(BufferingMetricsBackendTest, FlushesEachBatchWhenTheSizeIsNotPositive) {
  for (std::int64_t size : {0, -1}) {
    // A new recorder lets each round count from zero. The store is carried over, so anything left
    // in it would show up in the second round.
    recorder = std::make_shared<Recorder>();
    auto backend = make({FlushSettings::byBufferSize(size), true});
    backend->process(1);
    backend->process({2, 3});
    EXPECT_EQ(recorder->batches(2), (Batches{{1}, {2, 3}})) << size;
  }
}

TEST_F(BufferingMetricsBackendTest, SendsARejectedBatchAgainWithTheNextFlush) {
  recorder = std::make_shared<Recorder>(1);
  auto backend = make({FlushSettings::byTimer(1s), true});
  // Flushing an empty store must send nothing. An empty batch would use up the recorder's one
  // rejection.
  backend->flush();
  backend->process(1);
  backend->flush();
  // The rejected 1 is still in the store, so the flush made by stop() sends {1, 2}. The timer
  // plays no part, as the clock stands still.
  backend->process(2);
  backend->stop();
  EXPECT_EQ(recorder->batches(2), (Batches{{1}, {1, 2}}));
}

TEST_F(BufferingMetricsBackendTest, OutlastsAFailingStore) {
  struct FailingStore final : BufferingMetricsStore<int> {
    void store(const Batch&) override { throw std::runtime_error("store"); }
    // The first fetch throws and the second returns a batch holding its own number, {2}. That
    // value in the recorder proves that the backend tried again after the first failure.
    Batch fetchAll() override { return ++fetches == 1 ? throw std::runtime_error("fetch") : Batch{fetches}; }
    void removeAll() override { throw std::runtime_error("remove"); }
    std::int64_t count() override { throw std::runtime_error("count"); }
    int fetches = 0;
  };
  store = std::make_shared<FailingStore>();
  // Two messages are far below 100, so the batch that arrives shows that a failing store does not
  // hold flushes back.
  auto backend = make({FlushSettings::byBufferSize(100), true});
  backend->process(0);
  backend->process(0);
  EXPECT_EQ(recorder->batches(1), (Batches{{2}}));
}

}  // namespace
}  // namespace quorvo
