#include "ai/connector/Limits.h"
#include "tests/ai/connector/ConnectorFixture.h"
#include "tests/support/common/Memory.h"

// A dense document within the bytes that the connector reads costs the host a few times its size at most, on
// each road by which a document arrives. The tests run each shape in a process of its own, so that the peak
// of one is not taken for another's.
namespace quorvo {
namespace {

using namespace test;
using namespace testing;

constexpr std::size_t megabyte = 1'000'000;

enum class Road { mainStream, legacyStream, answer };

struct Shape {
  const char* name;
  Road road;
  /// The document up to its bulk, which is an array of zeros unless said otherwise.
  std::string start;
  std::size_t bytes;
  std::string end;
  std::int64_t mostGrowthKilobytes;
  std::string piece = ",0";
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const std::string unknownEvent = R"(data: {"type":"response.novelty","sequence_number":0,"bulk":[0)";
const std::string textDelta = R"(data: {"type":"response.output_text.delta","item_id":"m","output_index":0,)"
                              R"("content_index":0,"sequence_number":0,"delta":"x",)";
const std::string answerWithUnknownItem = R"({"id":"r","object":"response","created_at":1,"model":"small",)"
                                          R"("status":"completed","parallel_tool_calls":true,)"
                                          R"("output":[{"type":"novelty","id":"n","bulk":[0)";

const std::string fileSearchResults =
    R"({"id":"r","object":"response","created_at":1,"model":"small","status":"completed",)"
    R"("parallel_tool_calls":true,"output":[{"type":"file_search_call","id":"f","status":"completed",)"
    R"("queries":[],"results":[{})";

const Shape shapes[] = {
    // Parsed, but its tree is not built.
    {"UnknownEvent4MB", Road::mainStream, unknownEvent, 4 * megabyte, "]}\n\n", 128'000},
    {"UnknownEvent8MB", Road::mainStream, unknownEvent, 8 * megabyte, "]}\n\n", 128'000},
    {"UnknownEvent31MB", Road::mainStream, unknownEvent, 31 * megabyte, "]}\n\n", 256'000},
    {"LegacyUnknownEvent8MB", Road::legacyStream, unknownEvent, 8 * megabyte, "]}\n\n", 128'000},
    {"LegacyUnknownEvent31MB", Road::legacyStream, unknownEvent, 31 * megabyte, "]}\n\n", 256'000},
    {"LogprobBytes31MB", Road::mainStream, textDelta + R"("logprobs":[{"token":"x","logprob":0,"bytes":[0)",
     31 * megabyte, "]}]}\n\n", 256'000},
    {"UnknownMember31MB", Road::mainStream, textDelta + R"("bulk":[0)", 31 * megabyte, "]}\n\n", 256'000},
    {"Answer8MB", Road::answer, answerWithUnknownItem, 8 * megabyte, "]}]}", 128'000},
    {"Answer90MB", Road::answer, answerWithUnknownItem, 90 * megabyte, "]}]}", 256'000},
    // Known, but each empty element becomes a value of many fields.
    {"AnswerOfEmptyResults5MB", Road::answer, fileSearchResults, 5 * megabyte, "]}]}", 128'000, ",{}"},
};

Task<> readStream(std::shared_ptr<QuorvoAIResponsesAPIProtocol> responses) {
  auto events = co_await responses->createStream({.model = "small", .input = {"Name it."}});
  while (co_await events->next()) {
  }
}

class DenseDocumentTest : public ConnectorFixture, public WithParamInterface<Shape> {
 protected:
  DenseDocumentTest() { session->setOffersStreamedBytes(GetParam().road != Road::legacyStream); }

  /// What the shape's road ends with, or nothing.
  std::optional<AnyError> travel() {
    auto road = [&]() -> Task<> {
      if (GetParam().road == Road::answer)
        co_await client.responses()->create({.model = "small", .input = {"Name it."}}, Seconds(60));
      else
        co_await readStream(client.responses());
    };
    auto outcome = runMainLoop(platform::outcomeOf(road()));
    return outcome ? std::nullopt : std::optional(outcome.error());
  }

  /// What the road ends with when the service answers with the shape's document.
  std::optional<AnyError> travelWithTheShape() {
    const Shape& shape = GetParam();
    service.script("/ai",
                   {.body = shape.start,
                    .fill = Answer::Fill{.piece = shape.piece, .bytes = shape.bytes, .after = shape.end}});
    return travel();
  }
};

INSTANTIATE_TEST_SUITE_P(Limits, DenseDocumentTest, ValuesIn(shapes),
                         [](const auto& shape) { return shape.param.name; });

TEST_P(DenseDocumentTest, IsRefusedForItsSizeAtLittleCost) {
  const Shape& shape = GetParam();
  ASSERT_FALSE(travel()) << "a normal call";
  const std::int64_t before = processStatusKilobytes("VmHWM");

  std::optional<AnyError> error = travelWithTheShape();
  ASSERT_TRUE(error) << "the document was read whole";
  // As for a malformed document.
  const auto* refusal = error->as<json::DecodingError>();
  ASSERT_TRUE(refusal) << (*error)->description();
  EXPECT_EQ(refusal->kind(), json::DecodingError::Kind::dataCorrupted);
  EXPECT_THAT(refusal->description(), HasSubstr("refused for its size"));

  expectPeakGrowthSince(before, shape.mostGrowthKilobytes);
}

/// A line of bytes that are not text, within the line limit, which does not decode and is quoted in the log.
using UndecodableLineTest = DenseDocumentTest;

const Shape undecodableLines[] = {
    {"NotText31MB", Road::mainStream, "data: ", 31 * megabyte, "\n\n", 256'000, "\xFF"},
    {"LegacyNotText31MB", Road::legacyStream, "data: ", 31 * megabyte, "\n\n", 256'000, "\xFF"},
};

INSTANTIATE_TEST_SUITE_P(Limits, UndecodableLineTest, ValuesIn(undecodableLines),
                         [](const auto& shape) { return shape.param.name; });

TEST_P(UndecodableLineTest, CostsWhatItWeighs) {
  const Shape& shape = GetParam();
  ASSERT_FALSE(travel()) << "a normal call";
  const std::int64_t before = processStatusKilobytes("VmHWM");

  std::optional<AnyError> error = travelWithTheShape();
  ASSERT_TRUE(error) << "the line was taken for an event";
  EXPECT_TRUE(error->as<json::DecodingError>()) << (*error)->description();
  EXPECT_THAT(logger->lines().back(), StartsWith("Error: [ModelWebService] Failed to parse SSE event: "));
  // Each byte that is not text is quoted as a replacement character of three bytes.
  EXPECT_LT(logger->lines().back().size(), 4 * mostQuotedLineBytes);

  expectPeakGrowthSince(before, shape.mostGrowthKilobytes);
}

}  // namespace
}  // namespace quorvo
