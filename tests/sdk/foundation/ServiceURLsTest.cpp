/*
 * Reads the service addresses from environment variables and checks which values are accepted for
 * one of them. readWithAIURL() sets the variables, reads them with a recording logger and returns
 * the address with the logged lines, so both tests judge the pair. It also checks on each call
 * that the other two addresses are unaffected by the value under test.
 */
#include <gmock/gmock.h>

#include "sdk/foundation/ServiceURLs.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo {
namespace {

/// What `QUORVO_AI_URL` comes to, and what is logged, when it holds `value`.
std::pair<URL, std::vector<std::string>> readWithAIURL(const std::string& value) {
  test::ScopedVariable ai("QUORVO_AI_URL", value);
  // Left unset, so the address checked below is the built-in one.
  test::ScopedVariable auth("QUORVO_AUTH_URL", std::nullopt);
  test::ScopedVariable statistics("QUORVO_STATISTICS_URL", "https://127.0.0.1:8");
  test::RecordingLogger logger;

  ServiceURLs urls = ServiceURLs::read(logger);

  EXPECT_EQ(urls.auth.lastPathComponent(), "auth");
  EXPECT_EQ(urls.statistics.absoluteString(), "https://127.0.0.1:8");
  return {urls.ai, logger.lines()};
}

TEST(ServiceURLs, TheEnvironmentWinsAndABadValueNeverFallsBack) {
  // The last ones are URLs, but no request could go to them.
  for (const std::string& bad : std::vector<std::string>{
           "", "http://secret.example", "https://", "https://a secret", "secret.example",
           "https://127.0.0.1:65536", "https://127.0.0.1:99999", "https://127.0.0.1:99999999999",
           "https://" + std::string(65536, 'a'), "https://a%20secret.example", "https://a!secret.example",
           "https://[v1.secret]", "https://%FFsecret.example"}) {
    auto [url, lines] = readWithAIURL(bad);
    EXPECT_EQ(url, URL()) << bad.substr(0, 40);
    // The whole line is compared, so the rejected value, which may hold a secret, cannot show up
    // in the log.
    EXPECT_THAT(lines, testing::ElementsAre(
                           "Error: QUORVO_AI_URL is not an HTTPS URL. Requests to that service will fail."))
        << bad.substr(0, 40);
  }
}

TEST(ServiceURLs, TakeEveryAddressThatARequestCanReach) {
  for (const std::string& good :
       std::vector<std::string>{"https://127.0.0.1:65535", "https://[::1]:8/", "HTTPS://Quorvo.Example:/v1",
                                "https://bücher.example", "https://user@ai.quorvo.example",
                                "https://" + std::string(300, 'a') + ".example"}) {
    auto [url, lines] = readWithAIURL(good);
    // An accepted address comes through unchanged, neither normalized nor shortened. 65535 is the
    // highest port that passes; 65536 is among the bad ones above.
    EXPECT_EQ(url, URL::parse(good)) << good;
    EXPECT_THAT(lines, testing::IsEmpty()) << good;
  }
}

}  // namespace
}  // namespace quorvo
