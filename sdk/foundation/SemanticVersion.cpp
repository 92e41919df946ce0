#include "sdk/foundation/SemanticVersion.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace quorvo {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  /// 0, with nothing consumed, where there is no number. One that is too large stops at the limit.
  std::int64_t number() {
    using Limits = std::numeric_limits<std::int64_t>;
    skipSpace();
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error == std::errc::result_out_of_range)
      value = rest_.starts_with('-') ? Limits::min() : Limits::max();
    rest_.remove_prefix(end - rest_.data());
    return value;
  }

  /// Consumes one character, whichever it is.
  bool nextIs(char expected) {
    skipSpace();
    if (rest_.empty()) return false;
    bool matches = rest_.front() == expected;
    do rest_.remove_prefix(1);
    while (!rest_.empty() && (rest_.front() & 0xC0) == 0x80);
    return matches;
  }

 private:
  void skipSpace() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size())); }

  std::string_view rest_;
};

}  // namespace

SemanticVersion::SemanticVersion(std::string_view text) {
  Scanner scanner(text);
  major = scanner.number();
  bool separated = true;
  for (std::int64_t* field : {&minor, &patch}) {
    separated &= scanner.nextIs('.');
    std::int64_t number = scanner.number();
    if (separated) *field = number;
  }
  isBeta = scanner.nextIs('b');
  if (isBeta) betaVersion = scanner.number();
}

std::string SemanticVersion::versionString() const {
  std::string text = fmt::format("{}.{}.{}", major, minor, patch);
  if (isBeta) text += 'b';
  if (isBeta && betaVersion >= 1) text += std::to_string(betaVersion);
  return text;
}

std::string SemanticVersion::description() const {
  std::string text = versionString();
  while (text.ends_with(".0")) text.resize(text.size() - 2);
  return fmt::format("SemanticVersion(version: \"{}\")", text);
}

}  // namespace quorvo
