#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace quorvo::test {

/// An entry in the journal's own form, `NAME=value` lines or a name and a value with its length, as one line
/// of JSON whose values are strings, in which what is no UTF-8 becomes U+FFFD. What follows a malformed
/// field is left out.
std::string jsonLine(std::string_view entry);

/// The entries of one run: each in the test's file, up to its bound, and the last few for a failure.
class Entries {
 public:
  /// `file` is -1 where the test sends its entries to the system's journal, and none come here.
  explicit Entries(int file);

  void add(std::string_view entry);
  /// Shows the last entries on standard error, after how many there were.
  void show() const;

 private:
  bool writeAll(std::string_view text) const;

  int file_;
  std::size_t count_ = 0;
  std::size_t written_ = 0;
  std::size_t unwritten_ = 0;
  std::deque<std::string> last_;
};

}  // namespace quorvo::test
