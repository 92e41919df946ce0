/*
 * Models a filter as a tree. A `ComparisonFilter` is a leaf that tests the attribute named by
 * `key` against a `FilterValue`, and a `CompoundFilter` joins further filters. Code builds the
 * tree from the inside out with the static factories, which set the operator, while JSON comes in
 * through `decode`.
 */
#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses::detail {

/// What an attribute is compared with. Every number is a double, and an empty list is one of texts.
struct FilterValue : Choice<std::string, double, bool, std::vector<std::string>, std::vector<double>> {
  using Choice::Choice;
  // Settles that a literal is a text, so that a pointer is never left to a choice between text and
  // `bool`.
  FilterValue(const char* text) : Choice(std::string(text)) {}
  // Lets a plain `5` be passed, stored as 5.0. Beyond 2^53 an integer may be rounded, as a double
  // cannot hold each one.
  FilterValue(std::signed_integral auto number) : Choice(static_cast<double>(number)) {}

  static FilterValue decode(const json::Decoder& in);
  void encode(json::Encoder& out) const;
};

struct ComparisonFilter {
  struct OperatorCases {
    // Has no `unsupported` case, unlike the closed enums: an unknown operator makes
    // `FileSearchFilter::decode` fail.
    enum Case { equal, notEqual, greaterThan, greaterThanOrEqual, lessThan, lessThanOrEqual, in, notIn };
    static constexpr Spelling<Case> spellings[] = {
        {equal, "eq"},    {notEqual, "ne"},         {greaterThan, "gt"}, {greaterThanOrEqual, "gte"},
        {lessThan, "lt"}, {lessThanOrEqual, "lte"}, {in, "in"},          {notIn, "nin"},
    };
  };
  using Operator = StrictEnum<OperatorCases>;

  std::string key;
  Operator type;
  FilterValue value;

  static const json::Fields<ComparisonFilter> codingKeys;
};

// Declared early because the types refer to each other: a compound has a `std::vector` of filters,
// which may be named while its element type is incomplete, and a filter can be a compound.
struct FileSearchFilter;

struct CompoundFilter {
  struct OperatorCases {
    // `and` and `or` are reserved words in C++, hence the underscores, which the JSON texts lack.
    enum Case { and_, or_ };
    static constexpr Spelling<Case> spellings[] = {
        {and_, "and"},
        {or_, "or"},
    };
  };
  using Operator = StrictEnum<OperatorCases>;

  Operator type;
  std::vector<FileSearchFilter> filters;

  static const json::Fields<CompoundFilter> codingKeys;
};

/// A condition on the attributes of files: a `Comparison` or a `Compound`. Any other kind fails decoding.
struct FileSearchFilter : Choice<ComparisonFilter, CompoundFilter> {
  using Comparison = ComparisonFilter;
  using Compound = CompoundFilter;
  using Value = FilterValue;
  using Choice::Choice;

  /// Texts or numbers. Not two overloads, between which `{"a", "b"}` would be ambiguous.
  struct List {
    List(std::vector<std::string> texts) : elements(std::move(texts)) {}
    List(std::vector<double> numbers) : elements(std::move(numbers)) {}
    // Takes braces directly, `{"a", "b"}` here and `{1.0, 2.5}` in the next one, and delegates to
    // the vector constructor of the same element type.
    List(std::initializer_list<std::string> texts) : List(std::vector(texts)) {}
    List(std::initializer_list<double> numbers) : List(std::vector(numbers)) {}

    Value elements;
  };

  static FileSearchFilter equal(std::string key, Value value);
  static FileSearchFilter notEqual(std::string key, Value value);
  static FileSearchFilter greaterThan(std::string key, Value value);
  static FileSearchFilter greaterThanOrEqual(std::string key, Value value);
  static FileSearchFilter lessThan(std::string key, Value value);
  static FileSearchFilter lessThanOrEqual(std::string key, Value value);
  static FileSearchFilter in(std::string key, List value);
  static FileSearchFilter notIn(std::string key, List value);
  static FileSearchFilter and_(std::vector<FileSearchFilter> filters);
  static FileSearchFilter or_(std::vector<FileSearchFilter> filters);

  static FileSearchFilter decode(const json::Decoder& in);
  void encode(json::Encoder& out) const;
};

}  // namespace quorvo::QuorvoAIAPI::Responses::detail
