#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvo::platform {

/// An exact base-10 number of any length. Numbers that are equal compare equal: 1.5 is 1.50.
class Decimal {
 public:
  Decimal() = default;
  Decimal(std::int64_t value);
  /// A binary fraction is not exact; `parse` the text instead.
  Decimal(std::floating_point auto) = delete;

  /// An optional sign, digits with an optional "." and an optional exponent, with nothing around them.
  static std::optional<Decimal> parse(std::string_view text);

  /// The shortest plain form, as in "-12.5". Very large and very small numbers get an exponent.
  std::string description() const;

  bool operator==(const Decimal&) const = default;

 private:
  Decimal(bool isNegative, std::string_view digits, std::int64_t exponent);

  bool isNegative_ = false;
  std::string digits_;  ///< Without leading or trailing zeros, so empty for zero.
  std::int64_t exponent_ = 0;
};

}  // namespace quorvo::platform

namespace quorvo {

using platform::Decimal;

}  // namespace quorvo
