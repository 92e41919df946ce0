#include "ai/connector/Limits.h"
#include "ai/connector/errors/ErrorFromResponse.h"
#include "ai/connector/token/VendorTokenErrors.h"
#include "ai/connector/token/VendorTokenWebService.h"
#include "tests/ai/connector/ConnectorFixture.h"
#include "tests/support/common/Memory.h"

// A server that sends without end costs the host little and ends the call. The tests run each shape in a
// process of its own, so that the peak of one is not taken for another's.
namespace quorvo {
namespace {

using namespace test;
using namespace testing;
using platform::URLError;

constexpr std::size_t gibibyte = 1UZ << 30;
constexpr std::int64_t mostGrowthKilobytes = 128'000;

enum class Road { mainStream, legacyStream, call, token };

struct Shape {
  const char* name;
  Road road;
  int status;
  /// What comes before the endless filler.
  std::string start;
  std::function<void(const AnyError&)> check;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

void isBadServerResponse(const AnyError& error) {
  ASSERT_TRUE(error.as<URLError>()) << error->description();
  EXPECT_EQ(error.as<URLError>()->code(), URLError::Code::badServerResponse);
}

/// The body's parsing error, which holds the start that was kept.
void keptTheStartOfTheBody(const AnyError& error) {
  const auto* parsing = error.as<WebServiceError>();
  ASSERT_TRUE(parsing) << error->description();
  EXPECT_EQ(parsing->type(), WebServiceError::ErrorType::parsingError);
  ASSERT_TRUE(parsing->data());
  EXPECT_EQ(parsing->data()->size(), mostErrorBodyBytes);
  EXPECT_THAT(parsing->data()->view(), StartsWith(R"({"error":{"message":"xxx)"));
}

void isHTTPErrorOverKeptBody(const AnyError& error) {
  const auto* refusal = error.as<WebServiceError>();
  ASSERT_TRUE(refusal) << error->description();
  EXPECT_EQ(refusal->type(), WebServiceError::ErrorType::httpError);
  ASSERT_THAT(refusal->underlyingErrors(), SizeIs(1));
  keptTheStartOfTheBody(refusal->underlyingErrors().front());
}

const std::string eventLine = R"(data: {"type":"response.output_text.delta","delta":")";
const std::string errorBody = R"({"error":{"message":")";

const Shape shapes[] = {
    {"EventStreamLine", Road::mainStream, 200, eventLine, isBadServerResponse},
    {"LegacyEventStreamLine", Road::legacyStream, 200, eventLine, isBadServerResponse},
    {"ErrorBodyOfACall", Road::call, 500, errorBody, isHTTPErrorOverKeptBody},
    {"ErrorBodyOfAStream", Road::mainStream, 500, errorBody, isHTTPErrorOverKeptBody},
    {"ErrorBodyOfALegacyStream", Road::legacyStream, 500, errorBody, keptTheStartOfTheBody},
    {"DecodedAnswer", Road::call, 200, R"({"data":[{"model_name":")", isBadServerResponse},
    {"TokenAnswer", Road::token, 200, R"({"access_token":")", isBadServerResponse},
    {"TokenRefusal", Road::token, 400, R"({"error":")",
     [](const AnyError& error) {
       ASSERT_TRUE(error.as<VendorAPIError>()) << error->description();
       EXPECT_EQ(error.as<VendorAPIError>()->kind(), VendorAPIError::badServerResponse);
     }},
};

Task<> readStream(std::shared_ptr<QuorvoAIResponsesAPIProtocol> responses) {
  auto events = co_await responses->createStream({.model = "small", .input = {"Name it."}});
  while (co_await events->next()) {
  }
}

class BoundedMemoryTest : public ConnectorFixture, public WithParamInterface<Shape> {
 protected:
  BoundedMemoryTest() {
    session->setOffersStreamedBytes(GetParam().road != Road::legacyStream);
    tokenService->setConfiguration({"client", "s3cret"});
  }

  /// What the shape's road ends with, or nothing.
  std::optional<AnyError> travel() {
    auto ending = [&]() -> Task<> {
      switch (GetParam().road) {
        case Road::mainStream:
        case Road::legacyStream: co_return co_await readStream(client.responses());
        case Road::call: co_await client.models()->list(); co_return;
        case Road::token: co_await tokenService->exchangeAuthorizationCode("code-1"); co_return;
      }
    };
    auto outcome = runMainLoop(platform::outcomeOf(ending()));
    return outcome ? std::nullopt : std::optional(outcome.error());
  }

  std::shared_ptr<VendorTokenWebService> tokenService =
      std::make_shared<VendorTokenWebService>(service.url("/auth"), session, logger);
};

INSTANTIATE_TEST_SUITE_P(Limits, BoundedMemoryTest, ValuesIn(shapes),
                         [](const auto& shape) { return shape.param.name; });

TEST_P(BoundedMemoryTest, AnEndlessAnswerFailsTheCallAtLittleCost) {
  const Shape& shape = GetParam();
  ASSERT_FALSE(travel()) << "a normal call";
  const std::int64_t before = processStatusKilobytes("VmHWM");

  const std::string prefix = shape.road == Road::token ? "/auth" : "/ai";
  service.script(prefix,
                 {.status = shape.status, .body = shape.start, .fill = Answer::Fill{.bytes = gibibyte}});
  std::optional<AnyError> error = travel();
  ASSERT_TRUE(error) << "a gibibyte went through";
  shape.check(*error);
  EXPECT_TRUE(eventually([&] { return service.openAnswers() == 0; })) << "the transfer goes on";

  expectPeakGrowthSince(before, mostGrowthKilobytes);
}

/// A consumer slower than any server: it takes each event only once the service has to wait for the client.
/// The wait of a single moment could be a full socket; over many events, only a held transfer keeps the
/// service from sending much more than the consumer has taken.
struct Pace {
  const char* name;
  bool streamsBytes;
  /// One event line, sent over and over.
  std::string line;
  std::int64_t mostGrowthKilobytes;
};

void PrintTo(const Pace& pace, std::ostream* out) { *out << pace.name; }

const std::string deltaLine = R"(data: {"type":"response.output_text.delta","item_id":"m","output_index":0,)"
                              R"("content_index":0,"sequence_number":0,"delta":"x"})"
                              "\n\n";
// An event costs far more once decoded than its few bytes of text.
const std::string tinyLine = "data: {\"type\":\"x\"}\n";

const Pace paces[] = {
    {"Main", true, deltaLine, mostGrowthKilobytes},
    {"Legacy", false, deltaLine, mostGrowthKilobytes},
    {"MainTinyEvents", true, tinyLine, 64'000},
    {"LegacyTinyEvents", false, tinyLine, 64'000},
};

class SlowConsumerTest : public ConnectorFixture, public WithParamInterface<Pace> {
 protected:
  SlowConsumerTest() { session->setOffersStreamedBytes(GetParam().streamsBytes); }

  /// What the service has sent by the time it waits for the client.
  std::int64_t sentOnceTheServiceWaits() {
    LocalService::Sending sending;
    EXPECT_TRUE(eventually([&] { return (sending = service.sending()).waiting > 0; }));
    return sending.bytes;
  }
};

INSTANTIATE_TEST_SUITE_P(Limits, SlowConsumerTest, ValuesIn(paces),
                         [](const auto& pace) { return pace.param.name; });

TEST_P(SlowConsumerTest, HoldsBackTheServerInsteadOfFillingTheHost) {
  constexpr std::int64_t mostSentBytes = 64 << 20;
  const std::string& line = GetParam().line;
  // Half as many again as the reader lets wait, each weighed by its text and its own decoded size, so that
  // it is held and let go many times over.
  const std::size_t eventCount =
      mostPendingEventStreamBytes * 3 / 2 / (line.size() + sizeof(QuorvoAIAPI::StreamingEvent));
  runMainLoop(readStream(client.responses()));
  const std::int64_t before = processStatusKilobytes("VmHWM");

  service.script("/ai", {.fill = Answer::Fill{.piece = line, .bytes = gibibyte}});
  auto events = runMainLoop(client.responses()->createStream({.model = "small", .input = {"Name it."}}));
  std::int64_t sent = 0;
  for (std::size_t taken = 0; taken < eventCount && sent < mostSentBytes; ++taken) {
    ASSERT_TRUE(runMainLoop(events->next()));
    sent = sentOnceTheServiceWaits();
  }
  EXPECT_LT(sent, mostSentBytes) << "the transfer was drained into the host";
  RecordProperty("sentBytes", std::to_string(sent));
  expectPeakGrowthSince(before, GetParam().mostGrowthKilobytes);

  events->cancel();
  EXPECT_TRUE(eventually([this] { return service.openAnswers() == 0; })) << "the transfer goes on";
}

TEST(ErrorBodies, AreReadWithoutADozenCopiesOfTheServersWords) {
  constexpr std::size_t length = 32'000'000;
  const Data body(R"({"error":{"message":")" + std::string(length, 'x') + R"("}})");
  const platform::URLRequest request = {.headers = {{"Authorization", "Bearer access-1234567890"}}};
  const std::int64_t before = processStatusKilobytes("VmHWM");

  const WebServiceError error(
      WebServiceError::ErrorType::httpError,
      {.urlRequest = request, .underlyingErrors = {errorFromResponse(body, request, {})}});
  EXPECT_EQ(error.asQuorvoAIError().code(), QuorvoAIError::ErrorCode::general);
  const std::int64_t copies = (processStatusKilobytes("VmHWM") - before) * 1000 / std::int64_t(length);
  RecordProperty("copies", std::to_string(copies));
  if (!hasOwnAllocator) EXPECT_LE(copies, 8);
}

}  // namespace
}  // namespace quorvo
