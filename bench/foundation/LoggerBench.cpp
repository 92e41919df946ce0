#include <fcntl.h>
#include <spdlog/async.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/harness/Measurement.h"
#include "platform/application/ExitHold.h"
#include "sdk/foundation/logging/QuorvoLogger.h"

namespace quorvo::bench {
namespace {

namespace fs = std::filesystem;

/// Enough to fill several files, and too few to go round the ring.
constexpr int lineCount = 150'000;
constexpr char message[] = "Reported the usage event to the agent";
constexpr std::string_view storedLine =
    "\n[18-12-2026 01:26:38.12] [Debug] [Part7] > Reported the usage event to the agent";

/// Empties the Library folder inside `root`, and makes it the logger's.
fs::path emptyFolder(const char* root) {
  setenv("XDG_DATA_HOME", root, 1);
  setenv("QUORVO_APP_BUNDLE", root, 1);
  fs::path folder = fs::path(root) / "quorvo";
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void expectEveryLineIn(const fs::path& folder) {
  int lines = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) lines += line.ends_with(message);
  }
  if (lines != lineCount) throw std::runtime_error("Lines are missing.");
}

struct Times {
  double inCalls;
  double untilStored;
};

Times ourTimes(Arguments arguments) {
  fs::path folder = emptyFolder(arguments[0]);
  // As many components as the library has, since each is asked about every line.
  for (int part = 0; part < 15; ++part)
    QuorvoLogger::shared()->categorizedLogger("XPC", fmt::format("Part{}", part));
  auto log = QuorvoLogger::shared()->categorizedLogger("XPC", "Part7");

  double inCalls = secondsOf([&] {
    for (int line = 0; line < lineCount; ++line) log->debug(message);
  });
  double draining = secondsOf([] { platform::ExitHold::awaitAll(Seconds(60)); });
  expectEveryLineIn(folder);
  return {inCalls, inCalls + draining};
}

double bareRate(Arguments arguments) {
  fs::path folder = emptyFolder(arguments[0]);
  int file = open((folder / "bare.log").c_str(), O_RDWR | O_APPEND | O_CREAT, 0600);
  double seconds = secondsOf([file] {
    struct stat status;
    for (int line = 0; line < lineCount; ++line) {
      fstat(file, &status);
      keep(write(file, storedLine.data(), storedLine.size()));
    }
  });
  expectEveryLineIn(folder);
  return lineCount / seconds;
}

/// spdlog's asynchronous logger, set up as ours is: one writing thread, each line written to the file as it
/// is taken, the same ring of files, and a queue that holds the whole burst, since ours makes no caller wait.
/// The caller's time is taken; the sample counts once the thread has written every line.
double spdlogCall(Arguments arguments) {
  fs::path folder = emptyFolder(arguments[0]);
  auto pool = std::make_shared<spdlog::details::thread_pool>(lineCount, 1);
  auto file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(folder / "peer.log", 2 << 20, 8);
  auto log =
      std::make_shared<spdlog::async_logger>("Part7", file, pool, spdlog::async_overflow_policy::block);
  log->set_level(spdlog::level::trace);
  log->flush_on(spdlog::level::trace);
  double seconds = secondsOf([&] {
    for (int line = 0; line < lineCount; ++line) log->debug(message);
  });
  // Each queued line holds the logger; the pool's end takes the rest of the queue before its thread stops.
  log.reset();
  pool.reset();
  expectEveryLineIn(folder);
  return seconds / lineCount;
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo::bench;
  return runMeasurement(
      argc, argv,
      {{"rate", [](Arguments arguments) { return lineCount / ourTimes(arguments).untilStored; }},
       {"call", [](Arguments arguments) { return ourTimes(arguments).inCalls / lineCount; }},
       {"bare-rate", bareRate},
       {"spdlog-call", spdlogCall}});
}
