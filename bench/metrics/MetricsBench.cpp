/*
 * Measures what a caller pays to report an error metric or log a line, apart from the work that
 * the call leaves behind. Both measurements prepare their objects first and then hand a small
 * closure to `secondsPerQueuedCall`, which alone decides what is timed.
 */
#include "bench/harness/Measurement.h"
#include "platform/application/Application.h"
#include "platform/application/ExitHold.h"
#include "platform/application/NotificationCenter.h"
#include "sdk/foundation/logging/QuorvoLogger.h"
#include "sdk/metrics/QuorvoAIErrorMetricsAdapter.h"
#include "sdk/metrics/QuorvoMetrics.h"
#include "sdk/metrics/TimerBasedMetricsService.h"

namespace quorvo::bench {
namespace {

constexpr char description[] = "Too many requests were made. Try again in a minute.";

/// Both calls leave work behind. It is done between bursts, off the clock, as it would be in a running host.
template <class Call>
double secondsPerQueuedCall(Call call) {
  constexpr int bursts = 100;
  constexpr int callsPerBurst = 200;
  double seconds = 0;
  for (int burst = 0; burst < bursts; ++burst) {
    // Only the calls are inside the clock. The 100 bursts of 200 calls make 20000, by which the
    // summed time is divided.
    seconds += secondsOf([&] {
      for (int count = 0; count < callsPerBurst; ++count) call();
    });
    // Posted before the wait, so that work which the notification sets off can be waited for as
    // well.
    platform::NotificationCenter::default_().post(platform::Application::willTerminateNotification);
    platform::ExitHold::awaitAll(Seconds(10));
  }
  return seconds / (bursts * callsPerBurst);
}

/// With the user info of a localized AI error, whose copy is part of the cost.
double report(Arguments) {
  using namespace platform;
  auto pipeline = std::make_shared<QuorvoMetrics>(std::make_shared<BackendListService<QuorvoMetricsEvent>>());
  auto service = std::make_shared<TimerBasedMetricsService>(
      pipeline, QuorvoLogger::shared()->categorizedLogger("Bench"));
  // The start runs to its end here, before the first burst, so it is not part of the sample.
  runMainLoop(service->start(Seconds(300)));
  QuorvoAIErrorMetricsAdapter adapter(service);
  // Built once, outside the timed closure, so the sample holds the cost of passing it on and not
  // of making it.
  UserInfo userInfo{
      {NSLocalizedDescriptionKey, description},
      {NSLocalizedFailureReasonErrorKey, "The rate limit was reached."},
      {NSLocalizedRecoverySuggestionErrorKey, "Wait a moment, then try again."},
      {NSUnderlyingErrorKey, Error("WebServiceError", 3)},
  };
  return secondsPerQueuedCall([&] { adapter.sendError(1, description, userInfo); });
}

double log(Arguments) {
  // Looked up in advance, which leaves only `info` itself to be timed.
  auto logger = QuorvoLogger::shared()->categorizedLogger("Bench");
  return secondsPerQueuedCall([&] { logger->info(description); });
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo;
  return bench::runMeasurement(argc, argv, {{"report", bench::report}, {"log", bench::log}});
}
