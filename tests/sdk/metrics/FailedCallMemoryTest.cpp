#include <gmock/gmock.h>

#include "ai/connector/QuorvoAIClient.h"
#include "ai/connector/token/VendorTokenProvider.h"
#include "ai/implementation/QuorvoAIAPIManager.h"
#include "tests/sdk/metrics/MetricsChain.h"
#include "tests/support/common/ManualClock.h"
#include "tests/support/common/Memory.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/connector/RecordingAILogger.h"
#include "tests/support/connector/TokenSources.h"
#include "tests/support/logging/RecordingLogger.h"
#include "tests/support/service/LocalService.h"

// A failed call holds nothing once it has ended: its report waits for the flush as the few texts that will be
// sent, not as the error and the server's words behind it. The test runs in a process of its own, so that its
// peak is its own.
namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace test;
using namespace testing;

constexpr std::int64_t mostGrowthKilobytes = 128'000;

TEST(FailedCalls, LeaveNothingOfTheirAnswersBehindTillTheMetricsAreSent) {
  // A sanitizer's figures are its own, and its pace a tenth: there a few failures show the road.
  constexpr int failures = hasOwnAllocator ? 30 : 300;
  const std::string refusal = R"({"error":{"message":")" + std::string(1UZ << 20, 'x') + R"("}})";
  LocalService service;
  auto logger = std::make_shared<RecordingLogger>();
  auto clock = std::make_shared<ManualClock>();
  MetricsChain metrics(logger->categorizedLogger("Metrics"), clock);
  auto aiLogger = std::make_shared<RecordingAILogger>();
  auto client = std::make_shared<QuorvoAIClient>(
      service.url(),
      std::make_shared<VendorTokenProvider>(std::make_shared<CountingCodeProvider>(), service.url("/auth"),
                                            std::make_shared<MemorySecureStorage>(), aiLogger),
      aiLogger);
  QuorvoAIAPIManager ai(client, std::make_shared<ErrorHandler>(
                                    ErrorHandlingMode::propagate, nullptr,
                                    std::make_shared<QuorvoAILocalization>([] { return platform::Bundle(); }),
                                    std::make_shared<QuorvoAIErrorMetricsAdapter>(metrics.timer)));
  ai.set({.authConfiguration = {"client", "s3cret"}, .mode = ErrorHandlingMode::propagate});

  ASSERT_THAT(runMainLoop(ai.models()->list()), Not(IsEmpty())) << "a normal call";
  const std::int64_t before = processStatusKilobytes("VmHWM");
  for (int count = 0; count < failures; ++count) {
    service.script("/ai", {.status = 400, .body = refusal});
    ASSERT_EQ(failureOf<QuorvoAIError>(ai.models()->list()).code(), QuorvoAIError::ErrorCode::general);
  }
  expectPeakGrowthSince(before, mostGrowthKilobytes);

  clock->advance(300s);
  EXPECT_TRUE(eventually([&] {
    return service.requests("/v2/inserts/desktop_health_metrics").size() == std::size_t{failures};
  })) << "every failure is still reported";
}

}  // namespace
}  // namespace quorvo
