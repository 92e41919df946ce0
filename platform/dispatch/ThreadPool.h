#pragma once

#include "platform/dispatch/Thread.h"

namespace quorvo::platform {

/// Runs an item on the pool beneath all queues. The pool grows on demand to the number of cores, from two to
/// eight, and past that for as long as its threads are blocked. Idle threads sleep without a time-out.
void runOnPool(Work work);

}  // namespace quorvo::platform
