#pragma once

#include <cstddef>

// What the platform keeps of what a peer, a file or a program sends: a server's answers, the bus's messages,
// a JSON document, the user defaults, a bundle's tables and the output of a program that we start. Each
// figure lies far beyond what the real peer or file comes to, and low enough that one which sends without
// end, or sends a dense document within those bytes, cannot make the host run out of memory. A caller that
// takes more than a default names its own limit.
namespace quorvo::platform {

// HTTP

/// An answer's head: the status line and the fields, which come to a few kilobytes.
inline constexpr std::size_t mostHeadBytes = 128UZ * 1024;

/// A whole answer that `URLSession::data` takes in by default. It is held in memory, and decoded after, so a
/// caller that expects more says so.
inline constexpr std::size_t mostBodyBytes = 16UZ * 1024 * 1024;

/// The body of a failing answer that `URLSession::data` keeps by default. Only its start is read, to describe
/// the failure.
inline constexpr std::size_t mostFailureBodyBytes = 1UZ * 1024 * 1024;

/// The body of a redirect, which is read only to keep the connection and then dropped: a few hundred bytes of
/// a page that points on. Past this the call fails, as it would for a successful body past its limit.
inline constexpr std::size_t mostRedirectBodyBytes = 64UZ * 1024;

/// What a streamed body holds for a reader that falls behind; past this the transfer is suspended.
inline constexpr std::size_t mostUnreadStreamBytes = 256UZ * 1024;

/// The room set aside at once for a body of announced length: a server may announce any.
inline constexpr std::size_t mostBelievedContentLength = 512UZ * 1024 * 1024;

/// The redirects that one request follows.
inline constexpr int mostRedirects = 20;

// The bus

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

/// The owners of a well-known name whose reply to one call counts: the one known when the call left, and
/// those that the bus daemon announces before it has handled the message sent after the call. A name changes
/// hands once, if at all, in that moment; of one that changes hands more, only the first owners may answer.
inline constexpr std::size_t mostOwnersAnsweringACall = 8;

// Files

/// A domain of user defaults holds a few settings. A longer file is none of ours.
inline constexpr std::size_t mostUserDefaultsFileBytes = 4UZ * 1024 * 1024;

/// What reading a defaults file may cost beyond its text: a file of that length dense with values costs many
/// times its length to read, and is set aside.
inline constexpr std::size_t mostUserDefaultsStructureBytes = 16UZ * 1024 * 1024;

/// A bundle's tables hold some names and the texts of its messages. A longer file is none of ours.
inline constexpr std::size_t mostBundleTableBytes = 1UZ * 1024 * 1024;

// Programs

/// What we keep of a program's output. The alert's answer is a button's label, which it cuts to a couple of
/// kilobytes. The rest is read and dropped, so that the program never waits on a full pipe.
inline constexpr std::size_t mostProgramOutputBytes = 4UZ * 1024;

}  // namespace quorvo::platform

namespace quorvo::platform::json {

/// Arrays and objects nest at most this deep, both ways.
inline constexpr int maximumDepth = 512;

/// What the parse of one document, the trees of the values that it keeps whole and the lists that it is read
/// into may come to, beyond its text. The parse costs up to 12 bytes for each element of the text, a tree up
/// to 64 more for each of its value's, and a list the size of each of its elements: a document dense with
/// more than 5 million elements is past it, and so is a value kept whole of a million, or a list of a few
/// hundred thousand empty objects read into values of many fields. An answer with 20 alternatives for each of
/// 4,000 tokens parses within a third of it.
inline constexpr std::size_t mostStructureBytes = 64UZ * 1024 * 1024;

}  // namespace quorvo::platform::json
