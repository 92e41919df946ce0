#include "bench/ai/measurements/AIMeasurements.h"
#include "platform/application/Application.h"
#include "sdk/core/QVOManager.h"

namespace quorvo::bench {
namespace {

Task<> readBalances(QuorvoAIProtocol& ai, long times) {
  while (times-- > 0) keep(co_await ai.credits()->balances());
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo;
  QuorvoAIProtocol& ai = QVOManager::shared().ai();
  ai.set({.authConfiguration = {"bench", "secret"}, .mode = ErrorHandlingMode::propagate});

  auto measurements = bench::aiMeasurements(ai);
  measurements["balances"] = [&ai](bench::Arguments arguments) {
    return bench::secondsOf([&] { platform::runMainLoop(bench::readBalances(ai, std::stol(arguments[0]))); });
  };

  platform::Application::finishLaunching();
  platform::Subscription lifetime(platform::Application::terminate);
  return bench::runMeasurement(argc, argv, measurements);
}
