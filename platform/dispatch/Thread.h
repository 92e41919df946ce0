#pragma once

#include <functional>
#include <optional>

#include "platform/base/Error.h"

namespace quorvo::platform {

using Work = std::move_only_function<void()>;

/// Runs an item and releases what it holds. Whatever it throws ends here, not in the host.
void runGuarded(Work work) noexcept;

/// Starts a detached, named thread that takes none of the host's signals. If the system has no thread to
/// give, its refusal: a POSIX error that names the thread, in the system's words.
std::optional<Error> startThread(const char* name, Work body);

/// Has `report` told, on the main queue, of the first refusal for each thread's name from now on, since the
/// one who is refused may hold a lock that a report would need.
void reportThreadRefusals(std::move_only_function<void(const Error&)> report);

}  // namespace quorvo::platform
