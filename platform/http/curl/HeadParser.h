#pragma once

#include <optional>
#include <string_view>

#include "platform/http/URLResponse.h"

namespace quorvo::platform {

/// Puts the head of an answer together from its lines.
class HeadParser {
 public:
  explicit HeadParser(URL url) { head_.url = std::move(url); }

  /// Gives the final head at the empty line that ends it; interim heads and trailers are skipped.
  /// Throws a `URLError` for a head without end, and for one that gives its body lengths that differ.
  std::optional<HTTPURLResponse> add(std::string_view line);

  bool isComplete() const { return isComplete_; }

 private:
  HTTPURLResponse head_;
  std::size_t size_ = 0;
  bool isComplete_ = false;
};

}  // namespace quorvo::platform
