#pragma once

#include <cstddef>

// What the library's logs keep of the texts that reach them. A message may quote a peer, whose text can be of
// any length; each figure lies far beyond a useful line, and low enough that the logs cost the host and the
// disk little.
namespace quorvo {

/// Every destination keeps each line: the log files, the system log, and a string in the host's memory. A
/// longer message is cut to this many bytes.
inline constexpr std::size_t mostLogMessageBytes = 64UZ * 1024;

/// The ring of log files that a host with an identifier keeps: the files, and the bytes of each.
inline constexpr std::size_t mostLogFiles = 8;
inline constexpr std::size_t mostLogFileBytes = 2UZ * 1024 * 1024;

}  // namespace quorvo
