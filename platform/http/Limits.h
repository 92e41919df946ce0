#pragma once

#include <cstddef>

// What the HTTP layer keeps of what a server sends. Each figure lies far beyond what a real server sends, and
// low enough that one which sends without end cannot make the host run out of memory. A caller that takes
// more than the defaults names its own limit in `BodyLimit`.
namespace quorvo::platform {

/// An answer's head: the status line and the fields, which come to a few kilobytes.
inline constexpr std::size_t mostHeadBytes = 128UZ * 1024;

/// A whole answer that `URLSession::data` takes in by default. It is held in memory, and decoded after, so a
/// caller that expects more says so.
inline constexpr std::size_t mostBodyBytes = 16UZ * 1024 * 1024;

/// The body of a failing answer that `URLSession::data` keeps by default. Only its start is read, to describe
/// the failure.
inline constexpr std::size_t mostFailureBodyBytes = 1UZ * 1024 * 1024;

/// What a streamed body holds for a reader that falls behind; past this the transfer is suspended.
inline constexpr std::size_t mostUnreadStreamBytes = 256UZ * 1024;

/// The room set aside at once for a body of announced length: a server may announce any.
inline constexpr std::size_t mostBelievedContentLength = 512UZ * 1024 * 1024;

/// The redirects that one request follows.
inline constexpr int mostRedirects = 20;

}  // namespace quorvo::platform
