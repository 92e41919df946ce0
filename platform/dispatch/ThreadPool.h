#pragma once

#include "platform/dispatch/Thread.h"

namespace quorvo::platform {

/// Runs an item on the pool beneath all queues. The pool grows on demand to the number of cores, from two to
/// eight, and past that for as long as its threads are blocked. Idle threads sleep without a time-out.
void runOnPool(Work work);

/// Whether the system refused the last thread that the pool asked for, so that what waits for the pool may
/// wait for ever.
bool poolIsShortOfThreads();

/// Starts the pool's first thread and the system clock's, unless they run; they then run for ever. The
/// system's refusal, if it has no thread to give: work waits for a thread until one of these calls, or a
/// submission, gets it. Callable from any thread; it costs one atomic load once both run.
std::optional<Error> startLastingThreads();

}  // namespace quorvo::platform
