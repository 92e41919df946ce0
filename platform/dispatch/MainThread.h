#pragma once

#include <functional>

#include "platform/base/Subscription.h"
#include "platform/dispatch/DispatchQueue.h"

namespace quorvo::platform {

/// Offers the calling thread as the main thread, until the result is released on that same thread.
/// The oldest offer still standing holds, and the next takes over when it ends.
///
/// `wake` must make the thread call `drainMainQueue()` soon. It is called from any thread with a lock held,
/// so it must not block or touch the main queue; it is never called after the offer has ended.
Subscription offerMainThread(std::move_only_function<void()> wake);

bool isMainThread();

/// Runs the items that are waiting on the main queue. Does nothing on another thread, or inside an item.
void drainMainQueue();

/// Offers the calling thread and serves the main queue on it until `isDone` holds.
/// It is asked first, and then after each run of items.
void serveMainQueueUntil(const std::function<bool()>& isDone);

}  // namespace quorvo::platform
