#include <atomic>

#include "platform/dispatch/AsyncStream.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Continuation.h"
#include "platform/dispatch/Task.h"
#include "tests/support/common/Waiting.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;
using test::failureOf;

Task<int> incrementOn(Queue queue, int* counter) {
  co_await resumeOn(queue);
  if (*counter < 0) throw Error("test", *counter);
  co_return ++*counter;
}

TEST(Task, ComesBackToItsCallersQueueWithAValueOrAnError) {
  runMainLoop([] -> Task<> {
    Queue actor = DispatchQueue::serial("actor");
    int counter = 0;
    EXPECT_EQ(co_await incrementOn(actor, &counter), 1);
    EXPECT_TRUE(isMainThread());
    counter = -4;
    EXPECT_EQ((co_await outcomeOf(incrementOn(actor, &counter))).error()->errorCode(), -4);
    EXPECT_TRUE(isMainThread());
  });
}

TEST(Task, ALongRunOfReadyCallsDoesNotGrowTheStack) {
  int counter = 0;
  runMainLoop([&] -> Task<> {
    while (co_await incrementOn(DispatchQueue::main(), &counter) < 200'000) continue;
  });
  EXPECT_EQ(counter, 200'000);
}

TEST(Job, ManyCallersShareOneActorAndOneFailure) {
  Queue actor = DispatchQueue::serial("actor");
  auto counter = std::make_shared<int>(0);
  Job<> failing = spawn([] -> Task<> {
    co_await Clock::system()->sleep(1ms);
    throw Error("test", 9);
  });
  std::vector<Job<>> jobs;
  for (int index = 0; index < 50; ++index) {
    jobs.push_back(spawn([actor, counter, failing] -> Task<> {
      for (int step = 0; step < 100; ++step) co_await incrementOn(actor, counter.get());
      co_await failing.value();
    }));
  }
  for (const Job<>& job : jobs) EXPECT_EQ(failureOf(job.value()).errorCode(), 9);
  EXPECT_EQ(*counter, 5000);
}

TEST(Job, CancellationReachesWhatItAwaitsWheneverItComes) {
  for (int round = 0; round < 500; ++round) {
    Job<> job = spawn([] -> Task<> { co_await Clock::system()->sleep(1h); });
    DispatchQueue::global()->async([job] { job.cancel(); });
    failureOf<CancellationError>(job.value());
  }
}

TEST(Continuation, TakesTheFirstAnswerAndFailsWhenDropped) {
  for (int round = 0; round < 500; ++round) {
    auto raced = withContinuation<int>([](Continuation<int> continuation) {
      for (int answer : {1, 2}) DispatchQueue::global()->async([=] { continuation.resume(answer); });
    });
    int answer = runMainLoop(spawn(std::move(raced)).value());
    EXPECT_TRUE(answer == 1 || answer == 2);
  }
  failureOf<CancellationError>(withContinuation([](Continuation<>) {}));
}

TEST(AsyncStream, DeliversInOrderThenTheErrorOnce) {
  auto [stream, producer] = AsyncStream<int>::make();
  DispatchQueue::global()->async([producer] {
    std::vector<int> batch;
    for (int element = 0; element < 20'000; element += 4) {
      producer.yield(element);
      batch.insert(batch.end(), {element + 1, element + 2, element + 3});
      producer.yieldAll(batch);
    }
    producer.finish(Error("test", 3));
    producer.yield(-1);
  });
  int next = 0;
  Job<> consumer = spawn([&] -> Task<> {
    while (auto element = co_await stream.next()) EXPECT_EQ(*element, next++);
  });
  EXPECT_EQ(failureOf(consumer.value()).errorCode(), 3);
  EXPECT_EQ(next, 20'000);
  EXPECT_FALSE(runMainLoop(stream.next()));
}

TEST(AsyncStream, EndsWhenTheConsumerIsCancelledOrEitherSideIsGone) {
  std::atomic<int> cancellations = 0;
  auto count = [&](StreamTermination termination) {
    cancellations += termination == StreamTermination::cancelled;
  };
  for (int round = 0; round < 500; ++round) {
    auto [stream, producer] = AsyncStream<int>::make();
    producer.onTermination(count);
    auto consumer = spawn(stream.next());
    consumer.cancel();
    EXPECT_FALSE(runMainLoop(consumer.value()));
  }
  auto unread = AsyncStream<int>::make().second;
  unread.onTermination(count);
  EXPECT_FALSE(unread.yield(1));
  EXPECT_EQ(cancellations, 501);

  auto unfed = AsyncStream<int>::make().first;
  EXPECT_FALSE(runMainLoop(unfed.next()));
}

TEST(AsyncStream, AProducerWaitsForRoomUntilTheConsumerTakesOrTheStreamEnds) {
  using Producer = AsyncStream<int>::Producer;
  using Consumer = std::optional<AsyncStream<int>>;
  const std::pair<const char*, std::function<void(Consumer&, const Producer&, const Job<>&)>> ways[] = {
      {"taking",
       [](Consumer& stream, const Producer&, const Job<>&) { EXPECT_EQ(runMainLoop(stream->next()), 1); }},
      {"releasing", [](Consumer& stream, const Producer&, const Job<>&) { stream.reset(); }},
      {"finishing", [](Consumer&, const Producer& producer, const Job<>&) { producer.finish(); }},
      {"cancelling", [](Consumer&, const Producer&, const Job<>& feeding) { feeding.cancel(); }},
  };
  for (const auto& [way, letGo] : ways) {
    for (int round = 0; round < 200; ++round) {
      auto [stream, producer] = AsyncStream<int>::make();
      Consumer consumer(std::move(stream));
      auto step = std::make_shared<std::atomic<int>>(0);
      Job<> feeding = spawn([producer, step] -> Task<> {
        std::vector<int> batch{1, 2};
        producer.yieldAll(batch, 3);
        co_await producer.room(4);
        batch = {3};
        producer.yieldAll(batch, 2);
        *step = 1;
        co_await producer.room(4);
        *step = 2;
      });
      ASSERT_TRUE(test::eventually([&] { return *step > 0; })) << "a producer under its bound waits";
      EXPECT_EQ(*step, 1) << way;
      letGo(consumer, producer, feeding);
      ASSERT_TRUE(test::eventually([&] { return *step == 2; })) << way;
    }
  }
}

TEST(AsyncStream, EveryProducerThatWaitsForRoomIsResumed) {
  using Producer = AsyncStream<int>::Producer;
  const std::pair<const char*, std::function<void(AsyncStream<int>&, const Producer&)>> ways[] = {
      {"taking", [](AsyncStream<int>& stream, const Producer&) { EXPECT_EQ(runMainLoop(stream.next()), 1); }},
      {"finishing", [](AsyncStream<int>&, const Producer& producer) { producer.finish(); }},
  };
  for (const auto& [way, letGo] : ways) {
    for (int round = 0; round < 200; ++round) {
      auto [stream, producer] = AsyncStream<int>::make();
      std::vector<int> batch{1};
      producer.yieldAll(batch, 10);
      auto resumed = std::make_shared<std::atomic<int>>(0);
      std::vector<Job<>> waiting;
      for (std::size_t bound : {4, 8, 8, 9})
        waiting.push_back(spawn([producer, bound, resumed] -> Task<> {
          co_await producer.room(bound);
          ++*resumed;
        }));
      // One waiter's cancellation lets only that one go.
      waiting.front().cancel();
      ASSERT_TRUE(test::eventually([&] { return *resumed == 1; })) << way;
      letGo(stream, producer);
      ASSERT_TRUE(test::eventually([&] { return *resumed == 4; })) << way;
    }
  }
}

}  // namespace
}  // namespace quorvo::platform
