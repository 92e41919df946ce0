#pragma once

#include <cstddef>

// What one message on the bus may cost. Each figure lies far beyond what the agent, the keyring or a file
// manager really sends, and low enough that a peer cannot make the host run out of memory, nor we the bus
// drop our connection.
namespace quorvo::platform {

/// A message that we send, header and all. A bus daemon with its own defaults drops the connection that sends
/// a longer one, and with it every call in flight; the configurations that desktops ship carry more, up to
/// the 128 MiB that no bus goes past.
inline constexpr std::size_t mostSentMessageBytes = 32UZ * 1024 * 1024;

/// What the values decoded from a message may take in memory: this much for any message, and beyond it a few
/// times the bytes that the message brought. An empty string takes 8 bytes on the bus and 72 as a value, so a
/// message packed with millions of tiny values is refused, while a list of file names or URLs is not. With
/// what the allocator adds, the densest message that passes costs about six times its size.
inline constexpr std::size_t mostValueBytesOfAnyMessage = 4UZ * 1024 * 1024;
inline constexpr std::size_t mostValueBytesPerMessageByte = 4;

}  // namespace quorvo::platform
