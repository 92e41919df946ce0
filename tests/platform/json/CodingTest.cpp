/*
 * Runs the JSON coder from text to typed records or free-form values and back, and compares the
 * outcome with exact text, exact bits, or the kind and path of an error. Note is the record most
 * of these tests decode: its codingKeys table ties members to document keys, and the service
 * options change how keys and dates are spelled. The tests share no mutable state and can run in
 * any order. The later ones probe limits: number ranges, reads past the end of the input, nesting
 * depth and bytes that are not valid UTF-8.
 */
#include <sys/mman.h>

#include <bit>
#include <cmath>
#include <random>

#include "platform/json/Coding.h"
#include "platform/json/Value.h"
#include "tests/support/common/Waiting.h"

namespace quorvo::platform::json {
namespace {

using test::thrownBy;
using enum DecodingError::Kind;

// Under these options both "noteId" and "note_id" find the key "note_id", and dates count seconds
// from 1970. The default options take keys literally and count from 2001.
constexpr Options service = {.keys = Options::Keys::snakeCase, .epoch = Options::Epoch::year1970};

// An optional member reads as empty when its key is absent or null, and is left out when written.
// noteID has no such escape: absence and null are two different errors.
struct Note {
  std::int64_t noteID = 0;
  std::optional<Date> createdAt;
  std::optional<Data> bytes;
  std::optional<URL> link;
  double weight = 1;
  std::optional<std::map<std::string, std::string>> tags;
  std::optional<std::vector<Note>> replies;
  static const Fields<Note> codingKeys;
};

// The order here is the order of the written keys. A defaulted field keeps its member initializer
// when the key is absent or null, so weight stays 1. The table is defined after Note because it
// needs pointers to members of the complete type.
constinit const Fields<Note> Note::codingKeys = {
    field<&Note::noteID>("note_id"),  field<&Note::createdAt>("createdAt"), field<&Note::bytes>("bytes"),
    field<&Note::link>("link"),       defaulted<&Note::weight>("weight"),   field<&Note::tags>("tags"),
    field<&Note::replies>("replies"),
};

// Puts depth arrays around core: nested(2, "1") is "[[1]]", and an empty core leaves the innermost
// array empty.
std::string nested(int depth, std::string_view core) {
  return std::string(depth, '[').append(core).append(depth, ']');
}

TEST(JSON, CodesRecordsInBothForms) {
  // One text covers several rules: 2.0 is accepted for an integer, unknown keys are skipped, and
  // the first of two "bytes" entries wins, so the later 0 is not even a type error. Keys inside
  // tags are data, so "camelKey" is not converted.
  auto note =
      decode<Note>(R"({"tags": {"camelKey": "x"}, "noteId": 2.0, "created_at": 978307201.5, "other": [],
                               "bytes": "aGk=", "link": null, "weight": null, "bytes": 0})",
                   service);
  EXPECT_EQ(encode(note, service),
            R"({"note_id":2,"created_at":978307201.5,"bytes":"aGk=","weight":1,"tags":{"camelKey":"x"}})");
  // The same instant counted from 2001: 978307201.5 - 978307200 = 1.5.
  EXPECT_EQ(encode(note),
            R"({"note_id":2,"createdAt":1.5,"bytes":"aGk=","weight":1,"tags":{"camelKey":"x"}})");
  EXPECT_EQ(decode<Note>(encode(note)).createdAt, note.createdAt);
  // Without key conversion "noteId" is an unknown key, so the required "note_id" is missing.
  EXPECT_THROW(decode<Note>(R"({"noteId": 2})"), DecodingError);
}

TEST(JSON, ConvertsKeys) {
  // Conversion loses information: "previousResponseID" becomes "previous_response_id", whose last
  // word would come back as "Id". A run of capitals gives up its last letter to the word that
  // follows, as in "myURLProperty".
  for (auto [camel, snake] : {std::pair{"oneTwoThree", "one_two_three"},
                              {"previousResponseID", "previous_response_id"},
                              {"myURLProperty", "my_url_property"},
                              {"b64Json", "b64_json"},
                              {"model3D", "model3_d"},
                              {"URL", "u_rl"},
                              {"", ""}})
    EXPECT_EQ(snakeCased(camel), snake);
  // Underscores at either end survive, those between words vanish, and a key without any is left
  // alone, so "ID" is not lowercased.
  for (auto [snake, camel] : {std::pair{"first_id", "firstId"},
                              {"__a_b__", "__aB__"},
                              {"ID", "ID"},
                              {"A__BC", "aBc"},
                              {"__", "__"}})
    EXPECT_EQ(camelCased(snake), camel);
}

TEST(JSON, ReportsTheKindAndPathOfAFailure) {
  // Malformed text fails with an empty path, before any field is looked at. In the "heavy" row the
  // missing note_id is reported rather than the bad weight. 9223372036854775808 is one more than a
  // signed 64-bit integer holds.
  const std::tuple<const char*, DecodingError::Kind, const char*> cases[] = {
      {R"({"note_id": 1)", dataCorrupted, ""},
      {"", dataCorrupted, ""},
      {"[\"\xFF\"]", dataCorrupted, ""},
      {"[]", typeMismatch, ""},
      {R"({"weight": "heavy"})", keyNotFound, "note_id"},
      {R"({"note_id": null})", valueNotFound, "note_id"},
      {R"({"note_id": 1.5})", dataCorrupted, "note_id"},
      {R"({"note_id": 9223372036854775808})", dataCorrupted, "note_id"},
      {R"({"note_id": 1, "bytes": "aGk"})", dataCorrupted, "bytes"},
      {R"({"note_id": 1, "link": ""})", dataCorrupted, "link"},
      {R"({"note_id": 1, "replies": [{"note_id": 2}, {"note_id": 3, "tags": {"a": 1}}]})", typeMismatch,
       "replies[1].tags.a"},
  };
  for (auto [text, kind, path] : cases) {
    auto error = thrownBy<DecodingError>([&] { decode<Note>(text, service); });
    EXPECT_EQ(error.kind(), kind) << text;
    EXPECT_EQ(error.codingPath(), path) << text;
  }
  // JSON has no NaN, so writing fails too. The first reply is sound, which shows that the index in
  // the path counts elements.
  Note note = {.replies = {{Note(), Note{.weight = NAN}}}};
  EXPECT_EQ(thrownBy<EncodingError>([&] { encode(note); }).codingPath(), "replies[1].weight");
}

TEST(JSON, KeepsEveryNumberExactly) {
  std::mt19937_64 random(1);
  for (int round = 0; round < 20'000; ++round) {
    // Round 0 is the bit pattern of -0.0. Other even rounds take random bits as a double, tiny and
    // huge exponents included; odd rounds give large whole numbers, up to about 1.8e22. The fixed
    // seed repeats the same values on each run.
    std::uint64_t bits = round == 0 ? 1ULL << 63 : random();
    double value = round % 2 ? static_cast<double>(bits) * 1e3 : std::bit_cast<double>(bits);
    if (!std::isfinite(value)) continue;
    // Bits are compared because -0.0 == 0.0 would hide a lost sign.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(decode<double>(encode(value))),
              std::bit_cast<std::uint64_t>(value))
        << value;
  }
  // The lowest 64-bit integer stays exact, while 2^63 no longer fits and is read as a double.
  // Digits in quotes remain a string.
  EXPECT_EQ(
      decode<Value>(
          R"([-9223372036854775808, 9223372036854775808, -1000000000000000000000, "1000000000000000000000"])"),
      Value(Value::Array{INT64_MIN, 0x1p63, -1e21, "1000000000000000000000"}));
}

TEST(JSON, ALargeDocumentMayEndAnywhereBeforeAnUnreadablePage) {
  constexpr std::size_t readable = 1 << 19;
  // Only the first half is made accessible, so a read past the boundary faults instead of passing
  // unnoticed.
  auto* memory =
      static_cast<char*>(mmap(nullptr, 2 * readable, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_EQ(mprotect(memory, readable, PROT_READ | PROT_WRITE), 0);
  const std::string text = std::string(300'000, ' ') + R"([12,"end"])";
  for (std::size_t gap = 0; gap < 130; ++gap) {
    // Quotes fill the gap behind the text, so a parser that took in bytes after the end would meet
    // an unclosed string. Refilling also wipes the text of the previous round.
    std::fill_n(memory, readable, '"');
    char* start = memory + readable - gap - text.size();
    text.copy(start, text.size());
    EXPECT_EQ(encode(decode<Value>({start, text.size()})), R"([12,"end"])") << gap;
  }
  munmap(memory, 2 * readable);
}

TEST(JSON, NestsExactlyToTheLimit) {
  // A number inside the innermost array adds no level: both cores fit at maximumDepth, and one
  // more array fails in either direction.
  for (auto core : {"", "1"}) {
    auto deepest = decode<Value>(nested(maximumDepth, core));
    EXPECT_EQ(encode(deepest), nested(maximumDepth, core));
    EXPECT_THROW(encode(Value::Array{deepest}), EncodingError);
    EXPECT_THROW(decode<Value>(nested(maximumDepth + 1, core)), DecodingError);
  }
  // Far beyond the limit the answer must still be an exception, not an exhausted stack.
  EXPECT_THROW(decode<Value>(nested(100'000, "")), DecodingError);
}

TEST(JSON, WritesValidTextWhateverTheBytes) {
  std::string everyByte;
  // Stops at 127 because a higher byte alone is not valid UTF-8 and would not come back unchanged;
  // the "é" adds a valid two-byte sequence.
  for (int byte = 0; byte < 128; ++byte) everyByte += static_cast<char>(byte);
  EXPECT_EQ(decode<std::string>(encode(everyByte + "é")), everyByte + "é");
  // An invalid byte is replaced by U+FFFD, in keys as well, and the newline is escaped.
  EXPECT_EQ(encode(Value::Object{{"\xFF\n", Value::Object()}}), "{\"\uFFFD\\n\":{}}");
}

}  // namespace
}  // namespace quorvo::platform::json
