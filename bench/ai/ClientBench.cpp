/*
 * Runs the shared AI measurements against a client assembled by hand, with a test code provider
 * and in-memory storage behind its tokens. The logger drops each line, so writing logs adds
 * nothing to the figures. Both service URLs come from environment variables.
 */
#include <cstdlib>

#include "ai/connector/QuorvoAIClient.h"
#include "ai/connector/token/VendorTokenProvider.h"
#include "bench/ai/measurements/AIMeasurements.h"
#include "tests/support/connector/TokenSources.h"

namespace quorvo::bench {
namespace {

struct SilentLogger final : QuorvoAILoggerProtocol {
  void debug(std::string_view) override {}
  void info(std::string_view) override {}
  void warning(std::string_view) override {}
  void error(std::string_view) override {}
};

// A variable that is unset and one that does not parse both give a default-constructed URL, with
// no error at this point.
URL setting(const char* name) {
  const char* value = std::getenv(name);
  return URL::parse(value ? value : "").value_or(URL());
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo;
  auto logger = std::make_shared<bench::SilentLogger>();
  auto tokens = std::make_shared<VendorTokenProvider>(std::make_shared<test::CountingCodeProvider>(),
                                                      bench::setting("QUORVO_AUTH_URL"),
                                                      std::make_shared<test::MemorySecureStorage>(), logger);
  QuorvoAIClient client(bench::setting("QUORVO_AI_URL"), tokens, logger);
  client.set({.authConfiguration = {"bench", "secret"}});
  return bench::runMeasurement(argc, argv, bench::aiMeasurements(client));
}
