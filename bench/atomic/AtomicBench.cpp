#include <mutex>
#include <thread>

#include "bench/harness/Measurement.h"
#include "platform/dispatch/DispatchQueue.h"

namespace quorvo::bench {
namespace {

double queueRead(Arguments) {
  platform::Queue queue = platform::DispatchQueue::serial("read");
  std::int64_t value = 0;
  return secondsPerCall([&] { keep(queue->sync([&] { return value; })); });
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
  return runMeasurement(argc, argv, {{"queue", queueRead}, {"mutex", mutexRead}});
}
