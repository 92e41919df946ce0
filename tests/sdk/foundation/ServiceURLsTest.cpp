#include <gmock/gmock.h>

#include "sdk/foundation/ServiceURLs.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo {
namespace {

TEST(ServiceURLs, TheEnvironmentWinsAndABadValueNeverFallsBack) {
  for (const char* bad : {"", "http://secret.example", "https://", "https://a secret", "secret.example"}) {
    test::ScopedVariable ai("QUORVO_AI_URL", bad);
    test::ScopedVariable auth("QUORVO_AUTH_URL", std::nullopt);
    test::ScopedVariable statistics("QUORVO_STATISTICS_URL", "https://127.0.0.1:8");
    test::RecordingLogger logger;

    ServiceURLs urls = ServiceURLs::read(logger);

    EXPECT_EQ(urls.ai, URL()) << bad;
    EXPECT_EQ(urls.auth.lastPathComponent(), "auth");
    EXPECT_EQ(urls.statistics.absoluteString(), "https://127.0.0.1:8");
    EXPECT_THAT(logger.lines(),
                testing::ElementsAre(
                    "Error: QUORVO_AI_URL is not an HTTPS URL. Requests to that service will fail."));
  }
}

}  // namespace
}  // namespace quorvo
