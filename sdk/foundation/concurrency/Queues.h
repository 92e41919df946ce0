#pragma once

#include <string_view>

#include "platform/dispatch/DispatchQueue.h"

namespace quorvo {

/// Concurrent; every queue of the library hangs below it.
const platform::Queue& rootQueue();
/// Serial, so the whole agent connection runs one item at a time.
const platform::Queue& xpcQueue();
/// Concurrent; the file stores' queues hang below it.
const platform::Queue& fileStorageQueue();

/// A component's queue. Its whole label is the target's, a full stop and `label`.
platform::Queue makeSerialQueue(std::string_view label, const platform::Queue& target);

/// Always asynchronous, also on the main thread.
void dispatchToMainQueue(platform::Work work);

}  // namespace quorvo
