/*
 * Exercises the building blocks of the API model on small made-up types: string enumerations,
 * unions chosen by a "type" member, free-form JSON, cancellable streams and the AI error. Mark is
 * a union whose members are Label and the union Shape, which in turn holds Dot, so decoding a dot
 * passes through two levels. MarkType mirrors this by carrying the values of ShapeType. The tests
 * decode, encode and compare these types, including values they do not know.
 */
#include <unordered_set>

#include "ai/model/QuorvoAIError.h"
#include "ai/model/core/CancellableAsyncStream.h"
#include "ai/model/core/TaggedUnion.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::QuorvoAIAPI {
namespace {

using namespace test;

// The unsupported case has no spelling, as it stands for any text outside the table.
struct ShapeTypeCases {
  enum Case { dot, box, unsupported };
  static constexpr Spelling<Case> spellings[] = {{dot, "dot"}, {box, "box"}};
};
using ShapeType = ClosedEnum<ShapeTypeCases>;

// The shape case has no spelling of its own: it stands for the values of the carried ShapeType.
struct MarkTypeCases {
  enum Case { label, shape, unsupported };
  static constexpr Spelling<Case> spellings[] = {{label, "label"}};
  using Carried = std::tuple<ShapeType>;
};
using MarkType = ClosedEnum<MarkTypeCases>;

// There is no unsupported case here, so the table serves enumerations that treat unknown text
// differently: the strict one in Dot refuses it, and the open one keeps it as raw text.
struct SideCases {
  enum Case { left, right };
  static constexpr Spelling<Case> spellings[] = {{left, "left"}, {right, "right"}};
};

struct Dot {
  static constexpr ShapeType type = ShapeType::dot;
  StrictEnum<SideCases> side;
  bool operator==(const Dot&) const = default;
  static const json::Fields<Dot> codingKeys;
};

constinit const json::Fields<Dot> Dot::codingKeys = {
    typeTag<Dot>(),
    field<&Dot::side>("side"),
};

struct Label {
  static constexpr MarkType type = MarkType::label;
  std::optional<Sendable::Dictionary> style;
  static const json::Fields<Label> codingKeys;
};

// Unlike the keys of Dot, these list no type tag, yet the wire cases give a label its type, so
// both ways of declaring a member are covered.
constinit const json::Fields<Label> Label::codingKeys = {field<&Label::style>("style")};

struct Shape : TaggedUnion<ShapeType> {
  using TaggedUnion::TaggedUnion;
  bool operator==(const Shape& other) const { return holdsSameAs(other); }
  static Shape decode(const json::Decoder& in) { return oneOf<Dot>(in); }
};

struct Mark : TaggedUnion<MarkType> {
  using TaggedUnion::TaggedUnion;
  // Shape is itself a union, so a "dot" is first matched to Shape and then to Dot.
  static Mark decode(const json::Decoder& in) { return oneOf<Label, Shape>(in); }
};

TEST(RawString, KeepsUnknownTextAndComparesByTextAlone) {
  auto name = [](ShapeType type) {
    switch (type) {
      case ShapeType::dot: return "dot";
      case ShapeType::box: return "box";
      case ShapeType::unsupported: break;
    }
    return "unsupported";
  };
  EXPECT_STREQ(name("box"), "box");
  EXPECT_STREQ(name("Box"), "unsupported");
  // The case and the text can part ways: this value switches as unsupported, yet equals box,
  // because equality looks at the text alone.
  EXPECT_STREQ(name(ShapeType::unsupported("box")), "unsupported");
  EXPECT_EQ(ShapeType::unsupported("box"), ShapeType::box);
  EXPECT_EQ("box", ShapeType(ShapeType::box));
  // The two spellings of "café", with a composed and a decomposed accent, count as one, and so do
  // the two of "box": four entries leave two.
  EXPECT_EQ(
      (std::unordered_set<ShapeType>{"caf\u00E9", "cafe\u0301", "box", ShapeType::unsupported("box")}).size(),
      2U);
  EXPECT_TRUE(encodesAs(decoded<ShapeType>(R"(" box")"), R"(" box")"));

  using Side = OpenEnum<SideCases>;
  EXPECT_EQ(Side("left"), Side::left);
  EXPECT_EQ(decoded<Side>(R"("up")").rawValue(), "up");
  static_assert(QuorvoAIRawStringRepresentable<Side> && QuorvoAIRawStringRepresentableEnum<ShapeType>);
}

TEST(RawString, ACompositeCarriesTheValuesOfOthers) {
  // Its own spellings come first, then the carried ones; neither unsupported case is listed.
  EXPECT_EQ(MarkType::allCases(), (std::vector<MarkType>{"label", "dot", "box"}));
  EXPECT_EQ(MarkType("box").carried<ShapeType>(), ShapeType::box);
  // An unknown shape converted to a mark is still known to be a shape, while the bare text "star"
  // is not attributed to one.
  EXPECT_TRUE(MarkType(ShapeType("star")).carried<ShapeType>()->isUnsupported());
  EXPECT_FALSE(MarkType("star").carried<ShapeType>());
}

TEST(TaggedUnion, ChoosesByTypeAndKeepsWhatItDoesNotKnow) {
  // A second text is what must be written when it differs from what was read. Null members of
  // unknown objects vanish, so {"d": null} becomes {}, but nulls in arrays stay, since dropping
  // them would shift the other elements.
  expectWireCases<Mark>({
      {&Mark::is<Dot>, R"({"side": "right", "type": "dot"})"},
      {&Mark::is<Label>, R"({"type": "label", "style": {"enum": ["a", null], "camelKey": 1.5}})"},
      {&Mark::is<Mark::Unsupported>, R"({"type": "star", "a": null, "bC": [1, null, {"d": null}]})",
       R"({"type": "star", "bC": [1, null, {}]})"},
      // Of members that share a name, the first counts, even a null one.
      {&Mark::is<Mark::Unsupported>, R"({"type": "star", "a": null, "a": 2, "b": {"c": 1, "c": 3}, "b": 4})",
       R"({"type": "star", "b": {"c": 1}})"},
  });
  expectRefused<Mark>({
      {"{}", "keyNotFound at type"},
      {R"({"type": 1})", "typeMismatch at type"},
      {R"({"type": "dot", "side": "up"})", "dataCorrupted at side: Cannot initialize Side from"},
      {R"({"type": "label", "style": [1]})", "dataCorrupted at style: Expected .object, got array([1])"},
  });

  // The tag decides the type that is written, even against a member that is also called "type".
  Shape star = Shape::Unsupported{"star", {{"type", "other"}}};
  EXPECT_TRUE(encodesAs(Mark(star), R"({"type": "star"})"));
  // An unsupported value equals nothing, not even itself.
  EXPECT_NE(star, star);
  EXPECT_EQ(Shape(Dot()), Shape(Dot()));
  EXPECT_NE(Shape(Dot()), Shape(Dot{SideCases::right}));
  EXPECT_THROW(json::encode(Mark()), json::EncodingError);
}

TEST(CodableSendableJSON, ConvertsWhatJSONCanCarry) {
  struct Odd {};
  EXPECT_TRUE(encodesAs(CodableSendableJSON::fromSendable(Sendable::Array{true, 1, 0.5F, nullptr}),
                        "[true, 1, 0.5, null]"));
  // Each value sits inside an array, and the message must name the type of the element. The number
  // is 2^53 + 1, the first whole number a double cannot hold.
  for (auto [value, name] : {std::pair<Sendable, std::string>{std::any(Odd()), "Odd"},
                             {std::uint64_t{9'007'199'254'740'993}, "unsigned long"},
                             {'7', "char"}}) {
    auto convert = [&] { CodableSendableJSON::fromSendable(Sendable::Array{value}); };
    EXPECT_EQ(thrownBy<json::EncodingError>(convert).debugDescription(),
              "Cannot convert " + name + " to CodableSendableJSON element");
  }
  // A null in a dictionary built in code is refused, although one in an array was accepted above
  // and one decoded from JSON is kept.
  EXPECT_THROW(CodableSendableJSON::fromDictionary({{"a", nullptr}}), json::EncodingError);
  EXPECT_TRUE(encodesAs(decoded<CodableSendableJSON>(R"({"a": null})"), R"({"a": null})"));
  EXPECT_FALSE(CodableSendableJSON().toSendable());
  EXPECT_EQ(decoded<CodableSendableJSON>("[1, null]").toArray().size(), 2U);
  EXPECT_THROW(decoded<CodableSendableJSON>("[]").toDictionary(), json::DecodingError);
}

TEST(CancellableAsyncStream, CancelsOnEveryCallAndOnRelease) {
  auto [stream, producer] = platform::AsyncStream<int>::make();
  int cancellations = 0;
  // Runs once for cancel() and once more on release, so such a callback has to bear being called
  // again.
  auto events = std::make_shared<CancellableAsyncStream<int>>(stream, [&] {
    ++cancellations;
    producer.finish();
  });
  auto iterator = events->makeAsyncIterator();
  producer.yield(1);
  events->cancel();
  events.reset();
  EXPECT_EQ(cancellations, 2);
  // The iterator outlives the stream object: the value yielded before the cancellation still
  // arrives, and then the sequence ends.
  EXPECT_EQ(runMainLoop(iterator.next()), 1);
  EXPECT_FALSE(runMainLoop(iterator.next()));
}

TEST(QuorvoAIError, ShowsItsTextsAndCauseInTheUserInfo) {
  using enum QuorvoAIError::ErrorCode;
  QuorvoAIError error(modelNotAllowed, platform::Error("cause", 1), URL::parse("https://help.example"));
  error.updateLocalizedStrings("text", {}, {}, "Fix", "Close");
  EXPECT_EQ(platform::Error(error),
            platform::Error("com.dunmir.quorvo.ai.error", 3,
                            {{"NSLocalizedDescription", "text"},
                             {"NSLocalizedRecoveryOptions", std::vector<std::string>{"Fix", "Close"}},
                             {"NSUnderlyingError", AnyError(platform::Error("cause", 1))}}));
  // Recovery options need both titles. With "Fix" alone there are none, and the cause is the one
  // entry left.
  error.updateLocalizedStrings({}, {}, {}, "Fix", {});
  EXPECT_EQ(error.errorUserInfo().size(), 1U);
  // The cause and the help URL do not count in the comparison.
  EXPECT_EQ(error, QuorvoAIError(modelNotAllowed));
  EXPECT_FALSE(QuorvoAIError::errorCodeFrom(4));
}

}  // namespace
}  // namespace quorvo::QuorvoAIAPI
