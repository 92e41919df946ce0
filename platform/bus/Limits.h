#pragma once

#include <cstddef>

// What one message on the bus may cost. Each figure lies far beyond what the agent, the keyring or a file
// manager really sends, and low enough that a peer cannot make the host run out of memory, nor we the bus
// drop our connection.
namespace quorvo::platform {

/// A message that we send, header and all. A bus daemon with its own defaults drops the connection that sends
/// a longer one, and fails every call in flight on it; a desktop's bus carries at least as much.
inline constexpr std::size_t mostSentMessageBytes = 32UZ * 1024 * 1024;

}  // namespace quorvo::platform
