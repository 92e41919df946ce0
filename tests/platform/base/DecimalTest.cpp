/*
 * Checks that Decimal parses text without losing digits, prints it in one normal form, and refuses
 * text that is not wholly a number.
 */
#include <gtest/gtest.h>

#include "platform/base/Decimal.h"

namespace quorvo::platform {

namespace {

TEST(Decimal, KeepsEveryDigitAndComparesByValue) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold. The exponents near 4000000000 do not
  // fit in 32 signed bits.
  for (auto [text, plain] :
       {std::pair{"12.50", "12.5"},
        {"-3", "-3"},
        {"+1e3", "1000"},
        {"-0.00", "0"},
        {".5", "0.5"},
        {"007.", "7"},
        {"25E-4", "0.0025"},
        {"9007199254740993.000000000000000000001", "9007199254740993.000000000000000000001"},
        {"1e4000000000", "1e4000000000"},
        {"1.5e-4000000000", "15e-4000000001"}}) {
    EXPECT_EQ(Decimal::parse(text).value().description(), plain);
    EXPECT_EQ(Decimal::parse(text), Decimal::parse(plain));
  }
  EXPECT_EQ(Decimal::parse("-200.00"), Decimal(-200));
  EXPECT_NE(Decimal(20), Decimal(2));
  EXPECT_NE(Decimal(-2), Decimal(2));
}

TEST(Decimal, RefusesWhatIsNoNumber) {
  // The last text is well formed, but its exponent is too large even for 64 bits divided among
  // digits.
  for (const char* text :
       {"", "-", ".", "abc", "1,5", " 1", "1 ", "1e", "e3", "1e+-3", "--1", "1.2.3", "1e99999999999"})
    EXPECT_FALSE(Decimal::parse(text)) << text;
}

}  // namespace

}  // namespace quorvo::platform
