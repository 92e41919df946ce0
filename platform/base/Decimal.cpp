/*
 * Reads and writes exact decimal numbers held as a sign, a string of digits and a power of ten.
 * `parse` joins the digits on both sides of the point and lowers the exponent by the length of the
 * fraction. The private constructor then strips the outer zeros, so that equal numbers have equal
 * fields, which the defaulted comparison relies on.
 */
#include "platform/base/Decimal.h"

#include <charconv>
#include <cstdlib>

namespace quorvo::platform {

namespace {

bool takeSign(std::string_view& text) {
  const bool isNegative = text.starts_with('-');
  if (isNegative || text.starts_with('+')) text.remove_prefix(1);
  return isNegative;
}

std::string_view takeDigits(std::string_view& text) {
  std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
  text.remove_prefix(digits.size());
  return digits;
}

std::optional<std::int64_t> parseExponent(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] != 'e' && text[0] != 'E') return std::nullopt;
  text.remove_prefix(1);
  const std::int64_t sign = takeSign(text) ? -1 : 1;
  // Being unsigned, it makes `from_chars` refuse a second sign, as in "e+-5". Its 32 bits keep the
  // later 64-bit exponent sums far from overflow.
  std::uint32_t magnitude = 0;
  auto [end, error] = std::from_chars(text.begin(), text.end(), magnitude);
  if (error != std::errc() || end != text.end()) return std::nullopt;
  return sign * magnitude;
}

}  // namespace

// The sign is cut from the text, not negated away, because the lowest 64-bit value has no positive
// counterpart.
Decimal::Decimal(std::int64_t value)
    : Decimal(value < 0, std::to_string(value).substr(value < 0 ? 1 : 0), 0) {}

Decimal::Decimal(bool isNegative, std::string_view digits, std::int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  // Zero keeps the default fields whatever its sign or exponent, so "-0" and "0e5" equal "0".
  if (first == std::string_view::npos) return;
  const std::size_t end = digits.find_last_not_of('0') + 1;
  isNegative_ = isNegative;
  digits_ = digits.substr(first, end - first);
  // Stripped trailing zeros move into the exponent: "1500" becomes the digits 15 with exponent 2.
  exponent_ = exponent + std::ssize(digits.substr(end));
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  const bool isNegative = takeSign(text);
  std::string digits(takeDigits(text));
  std::string_view fraction;
  if (text.starts_with('.')) {
    text.remove_prefix(1);
    fraction = takeDigits(text);
  }
  digits += fraction;
  std::optional<std::int64_t> exponent = parseExponent(text);
  if (digits.empty() || !exponent) return std::nullopt;
  return Decimal(isNegative, digits, *exponent - std::ssize(fraction));
}

std::string Decimal::description() const {
  constexpr std::int64_t mostZeros = 128;
  if (digits_.empty()) return "0";

  const std::string sign = isNegative_ ? "-" : "";
  // The number of digits before the point: 125 with exponent -1 gives 2, hence "12.5"; with
  // exponent -4 it gives -1, hence "0.0125".
  const std::int64_t whole = std::ssize(digits_) + exponent_;
  if (exponent_ > mostZeros || whole < -mostZeros) return sign + digits_ + 'e' + std::to_string(exponent_);
  if (exponent_ >= 0) return sign + digits_ + std::string(exponent_, '0');
  if (whole <= 0) return sign + "0." + std::string(-whole, '0') + digits_;
  return sign + digits_.substr(0, whole) + '.' + digits_.substr(whole);
}

}  // namespace quorvo::platform
