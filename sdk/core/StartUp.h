#pragma once

namespace quorvo {

/// Builds the shared manager, and has it started when the application will finish launching.
/// When the process exits, what is still queued gets what is left of its one second.
/// Runs once, when the program or add-on is loaded, and relies on no other initialiser having run.
void startUp() noexcept;

}  // namespace quorvo
