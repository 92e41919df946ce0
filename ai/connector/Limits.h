#pragma once

#include <cstddef>

// What the connector keeps of what a server sends. Each figure lies far beyond what the service really sends,
// and low enough that a server which sends without end cannot make the host run out of memory. The HTTP layer
// beneath keeps the limits of what it parses itself, and the statistics service keeps one of its own.
namespace quorvo {

/// One line of an event stream: a completed response repeats the whole output, generated images in base64
/// included, and comes on one line.
inline constexpr std::size_t mostEventStreamLineBytes = 32UZ * 1024 * 1024;

/// The decoded events that wait for the consumer, each weighed by its text, by its own size, which even the
/// smallest event has and which is many times a short line, and by the trees of what it keeps whole. Past
/// this the reader takes no more bytes and the transfer waits at the socket; a consumer that keeps up never
/// lets that many pile up.
inline constexpr std::size_t mostPendingEventStreamBytes = 4UZ * 1024 * 1024;

/// The start of a line that does not decode, which the log quotes: as much as the library's log keeps of a
/// message. It is cut before the token is taken out of it and each byte that is not text becomes a
/// replacement character of three, so that a line of any bytes costs what it weighs.
inline constexpr std::size_t mostQuotedLineBytes = 64UZ * 1024;

/// A failing answer's body is a few hundred bytes of JSON, and only its start is read; the rest is dropped.
inline constexpr std::size_t mostErrorBodyBytes = 1UZ * 1024 * 1024;

/// A whole answer that is read as a value, as JSON or as text. Several generated images in base64 come to
/// tens of megabytes; held whole and then decoded, an answer costs a few times its size.
inline constexpr std::size_t mostAnswerBytes = 96UZ * 1024 * 1024;

/// A video's content, which its caller gets whole. A generated clip comes to tens of megabytes.
inline constexpr std::size_t mostVideoContentBytes = 1UZ * 1024 * 1024 * 1024;

/// The token endpoint's answer holds two tokens and three short members.
inline constexpr std::size_t mostTokenAnswerBytes = 64UZ * 1024;

}  // namespace quorvo
