#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvo {

/// Joins those pieces of a text that are there.
class TextList {
 public:
  explicit TextList(std::string_view separator) : separator_(separator) {}

  /// Adds the text between `before` and `after`; nothing at all if there is none.
  TextList& add(std::optional<std::string_view> text, std::string_view before = {},
                std::string_view after = {}) {
    if (!text) return *this;
    if (count_++ > 0) text_ += separator_;
    text_.append(before).append(*text).append(after);
    return *this;
  }

  const std::string& text() const& { return text_; }
  std::string text() && { return std::move(text_); }

 private:
  std::string_view separator_;
  std::string text_;
  int count_ = 0;
};

}  // namespace quorvo
