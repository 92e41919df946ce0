/*
 * Collects lines under a mutex and writes them a batch at a time. `flush` swaps the whole batch
 * out and writes it with the mutex free, so `add` need not wait for a slow destination.
 */
#include "sdk/foundation/logging/destinations/LogBacklog.h"

namespace quorvo {

bool LogBacklog::add(LogDetails details, std::span<Destination* const> destinations) {
  std::lock_guard lock(mutex_);
  if (!waiting_.hold) waiting_.hold = std::make_unique<platform::ExitHold>();
  // A deque that grows at its end leaves its elements in place, and so does a swap, so the
  // pointers in `deliveries` stay valid until the batch ends.
  const LogDetails& line = waiting_.lines.emplace_back(std::move(details));
  for (Destination* destination : destinations) waiting_.deliveries.emplace_back(destination, &line);
  return waiting_.lines.size() == 1;
}

void LogBacklog::flush() {
  Batch batch;
  {
    std::lock_guard lock(mutex_);
    batch.hold.swap(waiting_.hold);
    batch.lines.swap(waiting_.lines);
    batch.deliveries.swap(waiting_.deliveries);
  }
  for (auto [destination, line] : batch.deliveries) destination->write(*line);
}

}  // namespace quorvo
