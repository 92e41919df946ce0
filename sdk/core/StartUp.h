#pragma once

namespace quorvo {

/// Builds the shared manager, and has it started when the application will finish launching.
/// Runs once, when the program or add-on is loaded, and relies on no other initialiser having run.
void startUp() noexcept;

}  // namespace quorvo
