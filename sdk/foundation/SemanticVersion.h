#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

namespace quorvo {

/// A version of the library or of the agent's API. A beta comes before the release of the same numbers.
struct SemanticVersion {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;
  bool isBeta = false;
  /// Counts only for a beta; 0 when it has no number.
  std::int64_t betaVersion = 0;

  constexpr SemanticVersion() = default;
  /// Never fails: a number that is missing or out of place counts as 0, and what is left over is ignored.
  explicit SemanticVersion(std::string_view text);
  template <std::size_t size>
  SemanticVersion(const char (&literal)[size]) : SemanticVersion(std::string_view(literal)) {}
  constexpr SemanticVersion(std::integral auto number) : major(number) {}
  /// Major, minor and patch; further numbers are ignored.
  constexpr SemanticVersion(std::initializer_list<std::int64_t> numbers) {
    auto next = numbers.begin();
    for (std::int64_t* field : {&major, &minor, &patch})
      if (next != numbers.end()) *field = *next++;
  }

  /// All three numbers, as in "5.3.0" and "5.3.6b2".
  std::string versionString() const;
  /// For debugging; a release loses its trailing zeros.
  std::string description() const;

  constexpr std::weak_ordering operator<=>(const SemanticVersion& other) const {
    auto rank = [](const SemanticVersion& version) {
      return std::tuple(version.major, version.minor, version.patch, !version.isBeta,
                        version.isBeta ? version.betaVersion : 0);
    };
    return rank(*this) <=> rank(other);
  }
  constexpr bool operator==(const SemanticVersion& other) const { return (*this <=> other) == 0; }
};

}  // namespace quorvo
