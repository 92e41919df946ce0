#pragma once

#include <functional>

namespace quorvo::platform {

using Work = std::move_only_function<void()>;

/// Runs an item and releases what it holds. Whatever it throws ends here, not in the host.
void runGuarded(Work work) noexcept;

/// Starts a detached, named thread that takes none of the host's signals.
/// False if the system has no thread to give.
bool startThread(const char* name, Work body);

}  // namespace quorvo::platform
