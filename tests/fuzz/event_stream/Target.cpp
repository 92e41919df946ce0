// An input is the body of an event stream, in which "|" is a line end too. It has the same payloads however
// it is split. Each is an event, up to one that ends the stream with an error, which does not show the token.

#include <algorithm>

#include "ai/connector/Limits.h"
#include "ai/connector/streaming/EventStream.h"
#include "ai/connector/streaming/EventStreamParser.h"
#include "platform/dispatch/Job.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/support/connector/RecordingAILogger.h"

namespace quorvo::test {
namespace {

std::vector<std::string> payloadsOf(std::string_view body, std::size_t chunkSize) {
  EventStreamParser parser(mostEventStreamLineBytes);
  std::vector<std::string> payloads;
  for (std::size_t start = 0; start < body.size(); start += chunkSize) {
    const std::string chunk(body.substr(start, chunkSize));
    std::string_view rest = chunk;
    while (auto payload = parser.nextPayload(rest)) payloads.emplace_back(*payload);
  }
  return payloads;
}

Task<> countEvents(EventStream stream, std::size_t& count) {
  while (co_await stream->next()) ++count;
}

}  // namespace

bool fuzz(std::string_view input) {
  std::string body(input);
  std::ranges::replace(body, '|', '\n');
  const auto payloads = payloadsOf(body, body.size());
  for (std::size_t chunkSize : {1, 2, 7, 64})
    require(payloadsOf(body, chunkSize) == payloads, "the same payloads however the bytes are split");

  const std::string token = "Tok3n/AbCd=";
  auto logger = std::make_shared<RecordingAILogger>();
  auto [bytes, network] = platform::AsyncBytes::make({});
  network.yield(body);
  network.finish();
  ByteStream source = {.bytes = bytes, .request = {.headers = {{"Authorization", "Bearer " + token}}}};

  std::size_t events = 0;
  auto end = platform::runMainLoop(platform::outcomeOf(countEvents(makeEventStream(source, logger), events)));
  require(end ? events == payloads.size() : events < payloads.size(), "each payload is an event or an error");
  require(end || !end.error()->description().contains(token), "no token in the error");
  for (const std::string& line : logger->lines()) require(!line.contains(token), "no token in the log");
  return events > 0;
}

}  // namespace quorvo::test
