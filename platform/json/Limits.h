#pragma once

#include <cstddef>

// What reading one document may cost. Each figure lies far beyond what a real document needs, and low enough
// that a peer which sends a dense one, within the bytes its reader takes, cannot make the host run out of
// memory.
namespace quorvo::platform::json {

/// Arrays and objects nest at most this deep, both ways.
inline constexpr int maximumDepth = 512;

/// What the parse of one document and the trees of the values that it keeps whole may come to, beyond its
/// text. A dense document, such as an array of zeros, costs the parse 12 bytes for each of its elements, and
/// a tree up to 64 bytes more; an answer with 20 alternatives for each of 4,000 tokens takes a third of this.
inline constexpr std::size_t mostStructureBytes = 64UZ * 1024 * 1024;

}  // namespace quorvo::platform::json
