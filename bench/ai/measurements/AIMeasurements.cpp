/*
 * Measures the speed of calls and streams through an AI entry point, and the memory that streams
 * and transfers take. A measurement builds a coroutine task, drives it with `runMainLoop`, and
 * turns the time or the memory growth into one figure. The entry point is held by reference, so it
 * must outlive the returned map.
 */
#include "bench/ai/measurements/AIMeasurements.h"

#include "platform/dispatch/Job.h"

namespace quorvo::bench {
namespace {

using platform::runMainLoop;
using Delta = QuorvoAIAPI::StreamingEvent::Response::OutputText::Delta;

constexpr Seconds timeout{60};

Task<> call(QuorvoAIProtocol& ai, long times) {
  while (times-- > 0)
    keep(co_await ai.responses()->create({.model = "small", .input = {"Name this archive."}}, timeout));
}

// Spawns every job before awaiting the first, so that the callers overlap, while each makes its
// own calls in turn. With 4 callers and 10 times, 40 calls are made.
Task<> callAtOnce(QuorvoAIProtocol& ai, long callers, long times) {
  std::vector<platform::Job<>> jobs;
  while (callers-- > 0) jobs.push_back(platform::spawn(call(ai, times)));
  for (const auto& job : jobs) co_await job.value();
}

// Each delta takes one off `expected` and other events take nothing. Three deltas for an expected
// 3 end at 0; a missing one leaves 1 and an extra one gives -1, and both throw.
Task<> readDeltas(QuorvoAIProtocol& ai, long expected) {
  auto events = co_await ai.responses()->getStream("deltas", {});
  while (auto event = co_await events->next()) expected -= event->is<Delta>();
  if (expected != 0) throw std::runtime_error("The stream had another number of events.");
}

double eventsPerSecond(QuorvoAIProtocol& ai, Arguments arguments) {
  const long count = std::stol(arguments[0]);
  return static_cast<double>(count) / secondsOf([&] { runMainLoop(readDeltas(ai, count)); });
}

/// Arguments: how many call at once, and how often each does. A first round warms the connections.
double callsPerSecond(QuorvoAIProtocol& ai, Arguments arguments) {
  const long callers = std::stol(arguments[0]);
  const long times = std::stol(arguments[1]);
  auto round = [&] { runMainLoop(callAtOnce(ai, callers, times)); };
  round();
  return static_cast<double>(callers * times) / secondsOf(round);
}

double secondsPerWarmCall(QuorvoAIProtocol& ai, Arguments arguments) {
  const long times = std::stol(arguments[0]);
  auto round = [&] { runMainLoop(call(ai, times)); };
  round();
  return secondsOf(round) / static_cast<double>(times);
}

// The peak covers the process's whole life, so an earlier peak above `before` counts as growth
// too.
double peakGrowthOf(Task<> task) {
  const double before = residentBytes();
  runMainLoop(std::move(task));
  return peakResidentBytes() - before;
}

double streamGrowth(QuorvoAIProtocol& ai, Arguments arguments) {
  return peakGrowthOf(readDeltas(ai, std::stol(arguments[0])));
}

Task<> download(QuorvoAIProtocol& ai, std::size_t size) {
  const Data video = co_await ai.videos()->content("large", std::nullopt, timeout);
  if (video.size() != size) throw std::runtime_error("The download had another size.");
}

Task<> upload(QuorvoAIProtocol& ai, std::size_t size) {
  const Data audio(std::string(size, 'a'));
  co_await ai.audio()->transcribeText({.file = audio, .fileType = "wav", .model = "ears"}, timeout);
}

// The transfer is a template argument, so each instance is a plain function that fits the pointer
// `withTokenAndConnection` takes. A transfer of 100 MB that raises the peak by 150 MB gives 1.5.
template <Task<> (*transfer)(QuorvoAIProtocol&, std::size_t)>
double peakBySize(QuorvoAIProtocol& ai, Arguments arguments) {
  const std::size_t size = std::stoul(arguments[0]);
  return peakGrowthOf(transfer(ai, size)) / static_cast<double>(size);
}

}  // namespace

std::map<std::string, Measurement> aiMeasurements(QuorvoAIProtocol& ai) {
  auto withTokenAndConnection = [&ai](double (*measure)(QuorvoAIProtocol&, Arguments)) {
    return [&ai, measure](Arguments arguments) {
      // Runs first so that fetching a token and opening a connection stay out of the figure.
      runMainLoop(call(ai, 1));
      return measure(ai, arguments);
    };
  };
  return {
      {"events", withTokenAndConnection(eventsPerSecond)},
      {"call", withTokenAndConnection(secondsPerWarmCall)},
      {"calls", withTokenAndConnection(callsPerSecond)},
      {"stream-growth", withTokenAndConnection(streamGrowth)},
      {"download", withTokenAndConnection(peakBySize<download>)},
      {"upload", withTokenAndConnection(peakBySize<upload>)},
  };
}

}  // namespace quorvo::bench
