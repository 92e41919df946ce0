#include <gmock/gmock.h>

#include "platform/json/Coding.h"
#include "platform/json/Value.h"
#include "tests/support/common/Waiting.h"

// A dense document costs many times its text to read. A budget of structure per document holds that cost,
// whatever the shape: the parse is refused before it begins, and a tree before it is built.
namespace quorvo::platform::json {
namespace {

using test::thrownBy;
using testing::HasSubstr;

/// Room for the parse of about a thousand elements.
constexpr Options small = {.mostStructureBytes = 12 * 1024};

std::string zeros(std::size_t count) {
  std::string text = "[0";
  for (std::size_t index = 1; index < count; ++index) text += ",0";
  return text + "]";
}

struct Counted {
  std::string note;
  std::vector<int> numbers;
  static const Fields<Counted> codingKeys;
};

constinit const Fields<Counted> Counted::codingKeys = {
    field<&Counted::note>("note"),
    field<&Counted::numbers>("numbers"),
};

struct Kept {
  Value first;
  std::optional<Value> second;
  std::optional<std::map<std::string, std::string>> tags;
  static const Fields<Kept> codingKeys;
};

constinit const Fields<Kept> Kept::codingKeys = {
    field<&Kept::first>("first"),
    field<&Kept::second>("second"),
    field<&Kept::tags>("tags"),
};

struct Wide {
  std::optional<std::string> name;
  std::optional<std::string> title;
  std::optional<std::string> text;
  std::optional<std::vector<int>> numbers;
  static const Fields<Wide> codingKeys;
};

constinit const Fields<Wide> Wide::codingKeys = {
    field<&Wide::name>("name"),
    field<&Wide::title>("title"),
    field<&Wide::text>("text"),
    field<&Wide::numbers>("numbers"),
};

/// The path of a refusal for size, or nothing if the text decodes.
template <class T>
std::optional<std::string> refusal(const std::string& text) {
  try {
    decode<T>(text, small);
    return std::nullopt;
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(error.errorCode(), 4864);
    EXPECT_THAT(error.description(), HasSubstr("refused for its size")) << text.substr(0, 80);
    return error.codingPath();
  }
}

TEST(StructureBudget, CountsTheElementsOfADenseTextBeforeItIsParsed) {
  const std::string commas(20'000, ',');
  const struct {
    const char* name;
    std::string text;
    bool isRefused;
  } cases[] = {
      {"dense numbers", R"({"note": "", "numbers": )" + zeros(2'000) + "}", true},
      {"a string is one element", R"({"note": "[)" + commas + R"(]", "numbers": [0]})", false},
      {"an escaped quote ends no string", R"({"note": "\")" + commas + R"(", "numbers": [0]})", false},
      {"an escaped backslash does not last", R"({"note": "\\", "numbers": )" + zeros(2'000) + "}", true},
      {"spaces are no elements", R"({"note": "", "numbers": [)" + std::string(20'000, ' ') + "0]}", false},
  };
  for (const auto& [name, text, isRefused] : cases) {
    // Counted is read into plain fields, with no tree: only the count before the parse can refuse it.
    EXPECT_EQ(refusal<Counted>(text).has_value(), isRefused) << name;
  }
  EXPECT_EQ(decode<Counted>(R"({"note": "", "numbers": )" + zeros(2'000) + "}").numbers.size(), 2'000UZ)
      << "within the default budget";
}

TEST(StructureBudget, ClaimsTheTreesOfValuesKeptWholeFromWhatTheParseLeft) {
  std::string tags;
  for (int index = 0; index < 100; ++index) tags += fmt::format(R"({}"t{}": "")", index ? "," : "", index);
  const struct {
    std::string text;
    std::optional<std::string> refusedAt;
  } cases[] = {
      {R"({"first": )" + zeros(60) + "}", std::nullopt},
      {R"({"first": )" + zeros(200) + "}", "first"},
      {R"({"first": 0, "second": )" + zeros(60) + "}", std::nullopt},
      // Each fits alone, but the budget is the document's.
      {R"({"first": )" + zeros(60) + R"(, "second": )" + zeros(60) + "}", "second"},
      {R"({"first": 0, "tags": {)" + tags + "}}", "tags"},
  };
  for (const auto& [text, refusedAt] : cases) EXPECT_EQ(refusal<Kept>(text), refusedAt) << text;

  EXPECT_EQ(refusal<Value>(zeros(200)), "") << "the whole document kept whole";
  EXPECT_EQ(refusal<Counted>(R"({"note": "", "numbers": )" + zeros(200) + "}"), std::nullopt)
      << "plain fields claim little";
}

TEST(StructureBudget, ClaimsTheElementsOfAListFromWhatTheParseLeft) {
  std::string empties = "[{}";
  for (int index = 1; index < 300; ++index) empties += ",{}";
  empties += "]";
  // Each empty object becomes a value of many fields, many times its three bytes.
  EXPECT_EQ(refusal<std::vector<Wide>>(empties), "");
  EXPECT_EQ(decode<std::vector<Wide>>("[{},{}]", small).size(), 2UZ);
}

TEST(StructureBudget, TellsWhatTheValuesReadHaveClaimed) {
  // A reader that holds a decoded value weighs it by this, not by its text.
  auto claimed = []<class T>(const std::string& text, T) {
    const Document document(text);
    document.root().as<T>();
    return document.claimedBytes();
  };
  EXPECT_EQ(claimed(R"({"note": "", "numbers": )" + zeros(60) + "}", Counted{}), 60 * sizeof(int));
  const std::size_t one = claimed(R"({"first": )" + zeros(60) + "}", Kept{});
  EXPECT_GT(one, 60 * sizeof(Value));
  EXPECT_EQ(claimed(R"({"first": )" + zeros(60) + R"(, "second": )" + zeros(60) + "}", Kept{}), 2 * one);
}

}  // namespace
}  // namespace quorvo::platform::json
