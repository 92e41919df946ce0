/*
 * Tests event streams from the line parser up to the stream that a client gives its caller. The
 * first tests feed text straight to the parser and to the redaction, cut at every possible place.
 * The others script an answer on the local service, open a stream through the client and read it
 * to its end, collecting events and the final error. Scripting has to come before opening, because
 * opening sends the request. Whether the session offers streamed bytes selects the main or the
 * legacy path; most cases run on both, and the last ones pin down behaviour particular to one.
 */
#include <fmt/core.h>

#include <cmath>

#include "ai/connector/Limits.h"
#include "ai/connector/errors/BFFErrorResponse.h"
#include "ai/connector/errors/Redaction.h"
#include "ai/connector/streaming/EventStream.h"
#include "ai/connector/streaming/EventStreamParser.h"
#include "tests/ai/connector/ConnectorFixture.h"

namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace test;
using namespace testing;
using platform::URLError;
using QuorvoAIAPI::StreamingEvent;
using Ending = Answer::Ending;
using Chunks = std::vector<std::string>;

/// What a parser finds in the text given in chunks of `size` bytes.
std::vector<std::string> payloadsOf(std::string_view text, std::size_t size) {
  // With the whole text as the limit, no line in it can be too long.
  EventStreamParser parser(text.size());
  std::vector<std::string> payloads;
  for (std::size_t start = 0; start < text.size(); start += size) {
    // Each chunk is a string of its own that dies with its round, so the parser must itself hold
    // the start of a line that goes on in the next chunk.
    const std::string chunk(text.substr(start, size));
    // The parser advances `rest` past what it has read, and one chunk may hold several payloads,
    // so it is asked until it has none.
    std::string_view rest = chunk;
    while (auto payload = parser.nextPayload(rest)) payloads.emplace_back(*payload);
  }
  return payloads;
}

TEST(EventStreamParser, GivesTheSamePayloadsHoweverTheBytesAreSplit) {
  // A bare `data:` gives nothing, while `data: ` gives an empty payload. One space after the colon
  // and one carriage return before the newline are taken off, so `data:  spaced\r\r\n` gives "
  // spaced\r". `[DONE]` is dropped only when it matches exactly: with a trailing space it is a
  // payload. The indented line and the unfinished last one give nothing.
  constexpr std::string_view text =
      ": comment\nevent: x\ndata: one\n\ndata:two\r\n\r\ndata:\ndata:\r\ndata: [DONE]\r\ndata:[DONE]\n"
      "data:  spaced\r\r\n data: no\ndata: \ndata: [DONE] \ndata: unfinished";
  for (std::size_t size = 1; size <= text.size(); ++size)
    EXPECT_THAT(payloadsOf(text, size), ElementsAre("one", "two", " spaced\r", "", "[DONE] ")) << size;
}

TEST(EventStreamParser, RefusesALinePastItsLimitFinishedOrNotHoweverTheBytesAreSplit) {
  const std::string longest = "data: 0123456789";
  // The limit is 16 bytes, the length of `longest`, and the newline does not count towards it. A
  // line of 16 passes, finished or not; 17 bytes are refused. The last case has 18 bytes, and is
  // refused although it is a comment and has no newline yet.
  const std::pair<std::string, bool> cases[] = {
      {longest + "\n" + longest + "\n", false},
      {longest + "\n" + longest, false},
      {longest + "A\n", true},
      {": " + longest, true},
  };
  for (const auto& [text, isRefused] : cases) {
    for (std::size_t size = 1; size <= text.size(); ++size) {
      EventStreamParser parser(longest.size());
      auto parse = [&] {
        for (std::size_t start = 0; start < text.size(); start += size) {
          std::string_view rest = std::string_view(text).substr(start, size);
          while (parser.nextPayload(rest)) {
          }
        }
      };
      if (isRefused)
        EXPECT_EQ(thrownBy<URLError>(parse).code(), URLError::Code::badServerResponse) << text << size;
      else
        EXPECT_NO_THROW(parse()) << text << size;
    }
  }
}

TEST(Redaction, ACutThroughTheSecretLeavesNoneOfIt) {
  const std::string secret = "access-1234567890";
  // As it stands and in JSON's escapes.
  for (const std::string& spelling : {secret, std::string(R"(access\u002d1234567890)")}) {
    const std::string text = "No " + spelling + " here";
    const std::string whole = redacted(text, secret);
    ASSERT_EQ(whole, "No REDACTED here");
    // The cut counts bytes of the redacted text, not of the original: a cut at 5 gives "No RE",
    // with nothing of the secret. Cuts past the 16 bytes of the result give it whole.
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
      EXPECT_EQ(redacted(text, secret, cut), whole.substr(0, cut)) << spelling << cut;
  }
}

// The text goes into the JSON string unescaped, so it may hold no quote or backslash that would
// break it.
std::string delta(std::string_view text) {
  return fmt::format(R"(data: {{"type":"response.output_text.delta","item_id":"m","output_index":0,)"
                     R"("content_index":0,"sequence_number":0,"delta":"{}"}})"
                     "\n\n",
                     text);
}

const std::string byteOrderMark = "\xEF\xBB\xBF";

/// Streams that open with a byte order mark or something like it, and the deltas of the events that they
/// hold.
const std::pair<std::string, std::vector<std::string>> openings[] = {
    {byteOrderMark + delta("1") + delta("2"), {"1", "2"}},
    // Only one, and only at the very start.
    {byteOrderMark + byteOrderMark + delta("1") + delta("2"), {"2"}},
    {delta("1") + byteOrderMark + delta("2"), {"1"}},
    {"\xEF\xBB" + delta("1") + delta("2"), {"2"}},
};

TEST(EventStreamParser, SkipsOneByteOrderMarkAtTheStartHoweverTheBytesAreSplit) {
  for (const auto& [text, deltas] : openings) {
    // What the parser should give is what it gives for the expected deltas alone. A line that
    // still has a mark, or part of one, in front does not begin with `data:`, so its event is
    // lost: two marks before "1" leave only "2".
    std::string unmarked;
    for (const std::string& text : deltas) unmarked += delta(text);
    for (std::size_t size = 1; size <= text.size(); ++size)
      EXPECT_EQ(payloadsOf(text, size), payloadsOf(unmarked, unmarked.size())) << PrintToString(text) << size;
  }
}

/// A stream without length or chunks, which ends where its connection does, in the middle of a line.
Answer endingWithTheConnection(Ending ending) {
  // One whole event, then a line without its newline. `Ending::end` closes the connection in order
  // and `Ending::cut` breaks it, which is the only difference between the two answers.
  return {.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n" + delta("1") +
                 R"(data: {"type":"respo)",
          .ending = ending};
}

/// What a consumer got: each delta's text or other event's type, and the error at the end.
struct Reading {
  std::vector<std::string> events;
  // Empty when the stream ended normally.
  std::optional<AnyError> error;
};

// Takes the stream by value, so that a spawned reader keeps it for as long as it runs.
Task<Reading> readToEnd(EventStream stream) {
  Reading reading;
  try {
    while (auto event = co_await stream->next()) {
      const auto* text = event->as<StreamingEvent::Response::OutputText::Delta>();
      reading.events.push_back(text ? text->delta : std::string(event->type().rawValue()));
    }
  } catch (...) {
    // Kept rather than rethrown, so the caller gets the events that came before the error as well.
    reading.error = AnyError::current();
  }
  // Also after an error: a further call gives nothing and does not throw the error again.
  EXPECT_FALSE(co_await stream->next()) << "a stream ends once";
  co_return reading;
}

class EventStreamFixture : public ConnectorFixture {
 protected:
  Task<EventStream> open() {
    return client.responses()->createStream({.model = "small", .input = {"Name it."}});
  }

  // Returns as soon as the stream is open, with its events still unread.
  EventStream opened(const Answer& answer) {
    service.script("/ai", answer);
    return runMainLoop(open());
  }

  Reading read(const Answer& answer) { return runMainLoop(readToEnd(opened(answer))); }

  bool nothingIsOpen() {
    return eventually([this] { return service.openAnswers() == 0; });
  }
};

// The parameter is whether the session offers streamed bytes: true takes the main path, false the
// legacy one.
class EitherPathTest : public EventStreamFixture, public WithParamInterface<bool> {
 protected:
  EitherPathTest() { session->setOffersStreamedBytes(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(EventStream, EitherPathTest, Bool(),
                         [](const auto& path) { return path.param ? "Main" : "Legacy"; });

TEST_P(EitherPathTest, StreamsANewAndAStoredResponseWithoutATimeOut) {
  Reading created = runMainLoop(readToEnd(runMainLoop(open())));
  EXPECT_THAT(created.events, ElementsAre("response.created", "Holiday", " photos,", " summer", " 2024",
                                          "response.output_text.done", "response.completed"));
  EXPECT_FALSE(created.error);
  EXPECT_THAT(lastRequest().body, EndsWith(R"("background":false,"stream":true})"));
  EXPECT_EQ(lastRequest().headers["accept"], "text/event-stream");
  EXPECT_EQ(session->lastTimeout, INFINITY);

  // A `[DONE]` line does not end the stream, since "after" still comes through. The last event's
  // newline arrives in a chunk of its own, and its unknown type is reported by name.
  service.script("/ai",
                 {.chunks = Chunks{"data: [DONE]\n", delta("after"), R"(data: {"type":"new"})", "\n"}});
  EventStream stored = runMainLoop(client.responses()->getStream("r", {.startingAfter = 4}));
  EXPECT_THAT(runMainLoop(readToEnd(stored)).events, ElementsAre("after", "new"));
  EXPECT_EQ(lastRequestLine(), "GET /ai/v1/responses/r?stream=true&starting_after=4");
  EXPECT_EQ(lastRequest().headers["accept"], "text/event-stream");
}

TEST_P(EitherPathTest, ReturnsWithTheHeadAndGivesEachEventAsItArrives) {
  // No chunk has been released when this returns, so the head alone is enough to open the stream.
  // Each release then lets one chunk go, and the first event must arrive while the second is still
  // held.
  EventStream stream = opened({.chunks = Chunks{delta("1"), delta("2")}, .hold = Answer::Hold::chunks});
  service.release();
  EXPECT_TRUE(runMainLoop(stream->next()));
  service.release();
  EXPECT_THAT(runMainLoop(readToEnd(stream)).events, ElementsAre("2"));
}

TEST_P(EitherPathTest, LongStreamsSideBySideDoNotCross) {
  // Spawned, so that this stream is still being read while the second is opened.
  auto first = platform::spawn(readToEnd(opened({.body = delta("a"), .repeat = 5000})));
  auto second = platform::spawn(readToEnd(opened({.body = delta("b"), .repeat = 5000})));
  EXPECT_THAT(runMainLoop(first.value()).events, AllOf(SizeIs(5000), Each("a")));
  EXPECT_THAT(runMainLoop(second.value()).events, AllOf(SizeIs(5000), Each("b")));
}

// In the last opening the first chunk is just the two bytes of an incomplete mark. The parser
// cannot tell until the next byte, and must then count them as part of the line, which loses "1".
TEST_P(EitherPathTest, KeepsTheFirstEventAfterAByteOrderMark) {
  // Split where a mark that opens the stream is cut.
  for (const auto& [text, deltas] : openings)
    EXPECT_EQ(read({.chunks = Chunks{text.substr(0, 2), text.substr(2)}, .pause = 20ms}).events, deltas)
        << PrintToString(text);
}

TEST_P(EitherPathTest, ABadLineEndsTheStreamAndItsTransfer) {
  // The byte 0xFF is never valid in UTF-8, so the line cannot decode. The service stalls after the
  // body and keeps the connection open, so the transfer ends only if the client stops it.
  EventStream stream = opened({.body = delta("1") + "data: {\xFF\n" + delta("2"), .ending = Ending::stall});
  Reading reading = runMainLoop(readToEnd(stream));
  EXPECT_THAT(reading.events, ElementsAre("1"));
  EXPECT_TRUE(reading.error->as<json::DecodingError>());
  EXPECT_THAT(
      logger->lines().back(),
      AllOf(StartsWith("Error: [ModelWebService] Failed to parse SSE event: "), EndsWith(", line: {\uFFFD")));
  EXPECT_TRUE(nothingIsOpen());
}

TEST_P(EitherPathTest, AnErrorEventEndsTheStream) {
  Reading reading =
      read({.body = delta("1") + R"(data: {"type":"error","message":"Busy"})" + "\n" + delta("2")});
  EXPECT_THAT(reading.events, ElementsAre("1"));
  const auto* error = reading.error->as<WebServiceError>();
  EXPECT_EQ(error->type(), ErrorType::streamError);
  EXPECT_EQ(error->message(), "Stream returned an Error object");
  // For an error event the conversion throws the service's own error instead of returning one.
  EXPECT_EQ(thrownBy<StreamingEvent::Response::Error>([&] { error->asQuorvoAIError(); }).message(), "Busy");
}

TEST_P(EitherPathTest, WhatEndsAStreamCannotQuoteTheToken) {
  const std::string objection = R"({"type":"error","message":"No access-1"})";
  // Redaction is for errors and logs: the same token inside an ordinary delta reaches the consumer
  // unchanged.
  Reading reading = read({.body = delta("access-1") + "data: " + objection + "\n"});
  EXPECT_THAT(reading.events, ElementsAre("access-1"));
  EXPECT_THAT((*reading.error)->description(), AllOf(HasSubstr("No REDACTED"), hasNoCredential()));

  EXPECT_TRUE(read({.body = "data: No access-1\n"}).error);
  EXPECT_THAT(logger->lines().back(), EndsWith(", line: No REDACTED"));
  // The log quotes the start of a long line, and the cut goes through the token.
  EXPECT_TRUE(read({.body = "data: " + std::string(mostQuotedLineBytes - 3, 'x') + "access-1 more\n"}).error);
  // The filler leaves room for three more quoted bytes, and they are the first three of REDACTED.
  // Cutting before redacting would have left "acc" instead.
  EXPECT_THAT(logger->lines().back(), EndsWith("xxRED"));

  service.script("/ai", {.status = 403, .body = objection});
  EXPECT_THAT(failure<platform::Error>(open()).localizedDescription(), HasSubstr("No REDACTED"));
}

TEST_P(EitherPathTest, ABrokenTransferIsNoNormalEnd) {
  // Only the error is checked for these two endings; whether "1" still arrives is left open.
  for (Ending ending : {Ending::truncate, Ending::reset}) {
    Reading reading = read({.chunks = Chunks{delta("1")}, .ending = ending});
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->as<URLError>()->code(), URLError::Code::networkConnectionLost);
  }
  Reading cut = read(endingWithTheConnection(Ending::cut));
  EXPECT_THAT(cut.events, ElementsAre("1"));
  ASSERT_TRUE(cut.error);
  EXPECT_EQ(cut.error->as<URLError>()->code(), URLError::Code::networkConnectionLost);

  // An answer that is not HTTP at all fails the opening, so there is never a stream to read.
  service.script("/ai", {.raw = "SSH-2.0\r\n\r\n"});
  failure<URLError>(open());

  // Comes last, since the switch stays on for every later task of this session. The stalled body
  // makes the client stop the transfer itself, which the fixture checks at the end.
  session->answersAreNotHTTP = true;
  service.script("/ai", {.body = "x", .ending = Ending::stall});
  EXPECT_EQ(failure(open()).type(), ErrorType::notHTTPURLResponse);
}

// The same bytes as in the cut case above. Without a length there is nothing to show that the body
// was incomplete, so the orderly close counts as a normal end.
TEST_P(EitherPathTest, AnOrderlyCloseEndsAStreamWithoutLengthAndDropsItsHalfLine) {
  Reading reading = read(endingWithTheConnection(Ending::end));
  EXPECT_THAT(reading.events, ElementsAre("1"));
  EXPECT_FALSE(reading.error);
}

TEST_P(EitherPathTest, EveryKindOfCancellationEndsItNormallyAndStopsTheTransfer) {
  // A comment gives no event and the service then stalls, so a reader would wait forever unless
  // something cancels it.
  const Answer quiet = {.chunks = Chunks{": waiting\n"}, .ending = Ending::stall};

  EventStream cancelled = opened(quiet);
  cancelled->cancel();
  EXPECT_FALSE(runMainLoop(readToEnd(cancelled)).error);

  // Here the reading task is cancelled, not the stream. The test still holds the stream, so its
  // transfer cannot be ended by the last reference going away.
  EventStream abandoned = opened(quiet);
  auto consumer = platform::spawn(readToEnd(abandoned));
  consumer.cancel();
  EXPECT_FALSE(runMainLoop(consumer.value()).error);

  // Dropping the only reference, without a call to cancel, has to stop the transfer too. The check
  // below covers all three streams.
  opened(quiet).reset();
  EXPECT_TRUE(nothingIsOpen());
}

TEST_P(EitherPathTest, ACallCancelledBeforeTheHeadGivesNoStream) {
  service.script("/ai", {.chunks = Chunks{delta("1")}, .hold = Answer::Hold::head, .ending = Ending::stall});
  auto opening = platform::spawn(open());
  // Waits until the service has the request, so that the cancellation falls between the request
  // and the head. The head is released only afterwards, and must not bring the call back to life.
  ASSERT_TRUE(eventually([this] { return !service.requests("/ai").empty(); }));
  opening.cancel();
  service.release();
  failure<platform::Error>(opening.value());
}

using EventStreamTest = EventStreamFixture;

TEST_F(EventStreamTest, TheMainPathTellsFailingStatusesApart) {
  using Code = QuorvoAIError::ErrorCode;
  // Each status comes with the same body, whose own code is NO_CREDITS, so the error code must
  // follow from the status alone.
  const std::pair<int, Code> cases[] = {{402, Code::insufficientCredits},
                                        {403, Code::modelNotAllowed},
                                        {404, Code::modelNotAllowed},
                                        {429, Code::rateLimit},
                                        {500, Code::general}};
  for (auto [status, code] : cases) {
    service.script("/ai", {.status = status, .body = paymentRequired});
    WebServiceError error = failure(open());
    EXPECT_EQ(error.asQuorvoAIError().code(), code) << status;
    EXPECT_EQ(error.recoveryURL(), URL::parse("https://pay.example/x"));
    EXPECT_EQ(error.message().value_or(""),
              status == 500 ? "Unexpected status code 500: internal server error" : "");
  }
  // One request for each of the five statuses: none of them is sent again.
  EXPECT_THAT(service.requests("/ai"), SizeIs(5));
}

TEST_F(EventStreamTest, TheMainPathResendsOnceAfterARefusedToken) {
  // Used up by the first attempt, so the resend gets the answer scripted next. It carries a new
  // token, access-2.
  service.script("/ai", {.status = 401});
  EXPECT_THAT(read({.body = delta("second")}).events, ElementsAre("second"));
  EXPECT_EQ(lastRequest().headers["authorization"], "Bearer access-2");

  // Both the first attempt and the resend are refused, and the call gives up instead of asking for
  // a third token.
  service.script("/ai", {.status = 401, .times = 2});
  EXPECT_EQ(failure(open()).type(), ErrorType::unauthenticated);
}

TEST_F(EventStreamTest, TheLegacyPathFailsWithTheBodysOwnErrorAndDoesNotResend) {
  session->setOffersStreamedBytes(false);
  const std::string body = paymentRequired;
  // The body comes in three pieces, none of which is a whole JSON document, so the error can only
  // be read once they are joined.
  service.script("/ai",
                 {.status = 401, .chunks = Chunks{body.substr(0, 9), body.substr(9, 9), body.substr(18)}});
  EXPECT_EQ(failure<BFFErrorResponse>(open()).message, "Top up");
  // The token exchange and the one refused call.
  EXPECT_THAT(service.requests(), SizeIs(2));
}

TEST_F(EventStreamTest, ALegacyStreamDoesNotHangWhenItsClientIsGone) {
  session->setOffersStreamedBytes(false);
  service.script("/ai", {.chunks = Chunks{": waiting\n"}, .ending = Ending::stall});
  // Shares the session, tokens and logger with the fixture's client, so that resetting it takes
  // away nothing but the client itself.
  std::optional<QuorvoAIClient> brief(std::in_place, service.url(), tokens, logger, session);
  EventStream stream = runMainLoop(brief->responses()->getStream("r", {}));
  brief.reset();
  // The service never finishes this answer, so the read returns only because losing the client
  // ends the stream, and it does so with an error.
  EXPECT_TRUE(runMainLoop(readToEnd(stream)).error);
}

}  // namespace
}  // namespace quorvo
