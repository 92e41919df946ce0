#include <mutex>
#include <thread>

#include "bench/harness/Measurement.h"
#include "sdk/foundation/concurrency/Atomic.h"

namespace quorvo::bench {
namespace {

double cellRead(Arguments) {
  Atomic<std::int64_t> cell;
  return secondsPerCall([&] { keep(cell.value()); });
}

double mutexRead(Arguments) {
  std::mutex mutex;
  std::int64_t value = 0;
  return secondsPerCall([&] {
    std::lock_guard lock(mutex);
    keep(std::int64_t{value});
  });
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo::bench;
  // The C library leaves the atomic steps out of a lock until a process has had a second thread.
  std::thread([] {}).join();
  return runMeasurement(argc, argv, {{"cell", cellRead}, {"mutex", mutexRead}});
}
