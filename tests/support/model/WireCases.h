#pragma once

#include <gtest/gtest.h>

#include "ai/model/core/AICoding.h"

namespace quorvo::test {

template <class T>
T decoded(std::string_view text) {
  return json::decode<T>(text, aiCoding);
}

/// Whether our encoder's output is the expected JSON value, whatever its spacing and member order.
testing::AssertionResult sameJSON(std::string_view actual, std::string_view expected);

template <class T>
testing::AssertionResult encodesAs(const T& value, std::string_view expected) {
  return sameJSON(json::encode(value, aiCoding), expected);
}

/// A document that decodes to a certain alternative of a union, and goes out as `encoded`, or unchanged.
template <class Union>
struct WireCase {
  bool (Union::*is)() const;
  std::string_view text;
  std::string_view encoded = text;
};

/// `expectWireCases<Content>({{&Content::is<Text>, R"({...})"}, ...})`
template <class Union>
void expectWireCases(std::initializer_list<WireCase<Union>> cases) {
  for (const auto& [is, text, encoded] : cases) {
    SCOPED_TRACE(text);
    auto value = decoded<Union>(text);
    EXPECT_TRUE((value.*is)());
    EXPECT_TRUE(encodesAs(value, encoded));
  }
}

/// A document that is refused, and how the error's description begins: `keyNotFound at content[0].type`.
struct BadCase {
  std::string_view text;
  std::string_view failure;
};

template <class T>
void expectRefused(std::initializer_list<BadCase> cases) {
  for (const auto& [text, failure] : cases) {
    try {
      decoded<T>(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const json::DecodingError& error) {
      EXPECT_TRUE(error.description().starts_with(failure)) << text << " gave " << error.description();
    }
  }
}

}  // namespace quorvo::test
