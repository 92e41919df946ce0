#pragma once

#include <cstddef>

// What reading one document may cost. Each figure lies far beyond what a real document needs, and low enough
// that a peer which sends a dense one, within the bytes its reader takes, cannot make the host run out of
// memory.
namespace quorvo::platform::json {

/// Arrays and objects nest at most this deep, both ways.
inline constexpr int maximumDepth = 512;

/// What the parse of one document and the trees of the values that it keeps whole may come to, beyond its
/// text. The parse costs up to 12 bytes for each element of the text, and a tree up to 64 more for each of
/// its value's: a document dense with more than 5 million elements is past it, and so is a value kept whole
/// of a million. An answer with 20 alternatives for each of 4,000 tokens parses within a third of it.
inline constexpr std::size_t mostStructureBytes = 64UZ * 1024 * 1024;

}  // namespace quorvo::platform::json
