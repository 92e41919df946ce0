#include "bench/harness/Measurement.h"
#include "sdk/foundation/logging/QuorvoLogger.h"
#include "sdk/metrics/QuorvoAIErrorMetricsAdapter.h"
#include "sdk/metrics/QuorvoMetrics.h"
#include "sdk/metrics/TimerBasedMetricsService.h"

namespace quorvo::bench {
namespace {

constexpr char description[] = "Too many requests were made. Try again in a minute.";

/// Both calls leave something behind in memory, so their number is fixed.
template <class Call>
double secondsPerQueuedCall(Call call) {
  constexpr int calls = 20'000;
  call();
  return secondsOf([&] {
           for (int count = 0; count < calls; ++count) call();
         }) /
         calls;
}

/// With the user info of a localized AI error, whose copy is part of the cost.
double report(Arguments) {
  using namespace platform;
  auto pipeline = std::make_shared<QuorvoMetrics>(std::make_shared<BackendListService<QuorvoMetricsEvent>>());
  QuorvoAIErrorMetricsAdapter adapter(std::make_shared<TimerBasedMetricsService>(pipeline));
  UserInfo userInfo{
      {NSLocalizedDescriptionKey, description},
      {NSLocalizedFailureReasonErrorKey, "The rate limit was reached."},
      {NSLocalizedRecoverySuggestionErrorKey, "Wait a moment, then try again."},
      {NSUnderlyingErrorKey, Error("WebServiceError", 3)},
  };
  return secondsPerQueuedCall([&] { adapter.sendError(1, description, userInfo); });
}

double log(Arguments) {
  auto logger = QuorvoLogger::shared()->categorizedLogger("Bench");
  return secondsPerQueuedCall([&] { logger->info(description); });
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo;
  return bench::runMeasurement(argc, argv, {{"report", bench::report}, {"log", bench::log}});
}
