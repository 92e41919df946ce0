#include <fmt/format.h>

#include <cstdio>
#include <iostream>

#include "bench/ai/measurements/AIMeasurements.h"
#include "platform/application/Application.h"
#include "sdk/core/QVOManager.h"

namespace quorvo::bench {
namespace {

Task<> readBalances(QuorvoAIProtocol& ai, long times) {
  while (times-- > 0) keep(co_await ai.credits()->balances());
}

/// Prints a line that marks a moment for the row, and waits for its answer: the row takes what the service
/// has recorded before it answers.
void mark(std::string_view moment) {
  fmt::print("{}\n", moment);
  std::fflush(stdout);
  std::string answer;
  if (!std::getline(std::cin, answer)) throw std::runtime_error("The row did not answer the mark.");
}

/// Fills the cache, then reads it `arguments[0]` times between the marks "reading" and "read".
double readCachedBalances(QuorvoAIProtocol& ai, Arguments arguments) {
  platform::runMainLoop(readBalances(ai, 1));
  mark("reading");
  double seconds = secondsOf([&] { platform::runMainLoop(readBalances(ai, std::stol(arguments[0]))); });
  mark("read");
  return seconds;
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo;
  QuorvoAIProtocol& ai = QVOManager::shared().ai();
  ai.set({.authConfiguration = {"bench", "secret"}, .mode = ErrorHandlingMode::propagate});

  auto measurements = bench::aiMeasurements(ai);
  measurements["balances"] = [&ai](bench::Arguments arguments) {
    return bench::readCachedBalances(ai, arguments);
  };

  platform::Application::finishLaunching();
  platform::Subscription lifetime(platform::Application::terminate);
  return bench::runMeasurement(argc, argv, measurements);
}
