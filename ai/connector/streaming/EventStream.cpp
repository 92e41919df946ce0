#include "ai/connector/streaming/EventStream.h"

#include <fmt/core.h>

#include <algorithm>

#include "ai/connector/Limits.h"
#include "ai/connector/errors/Redaction.h"
#include "ai/connector/errors/WebServiceError.h"
#include "ai/connector/streaming/EventStreamParser.h"
#include "ai/model/core/AICoding.h"
#include "platform/base/Text.h"
#include "platform/dispatch/Job.h"

namespace quorvo {
namespace {

using QuorvoAIAPI::StreamingEvent;
using Events = platform::AsyncStream<StreamingEvent>;

/// What a decoded event holds: about its text in values, its own size, which even the smallest has and which
/// dwarfs a short line, and what its trees and lists claimed, which may come to many times their text.
std::size_t weightOf(std::string_view payload, std::size_t claimedBytes = 0) {
  return payload.size() + sizeof(StreamingEvent) + claimedBytes;
}

/// The weight of the event appended, or nothing, with nothing appended, for an error event or a payload that
/// does not decode.
std::optional<std::size_t> appendOrdinaryEvent(std::string_view payload,
                                               std::vector<StreamingEvent>& events) {
  try {
    const json::Document document(payload, aiCoding);
    const StreamingEvent& event = events.emplace_back(document.root().as<StreamingEvent>());
    if (!event.is<StreamingEvent::Response::Error>()) return weightOf(payload, document.claimedBytes());
    events.pop_back();
  } catch (const json::DecodingError&) {
  }
  return std::nullopt;
}

/// A line that ends the stream is quoted in its error, so it is read a second time, without the bearer token.
/// The log quotes only its start, and that copy is gone by then.
StreamingEvent decodeRedacted(std::string_view payload, const platform::URLRequest& request,
                              QuorvoAILoggerProtocol& logger) {
  const std::string credential = credentialOf(request);
  try {
    return json::decode<StreamingEvent>(redacted(payload, credential), aiCoding);
  } catch (const json::DecodingError& error) {
    const std::string quoted = redacted(payload, credential, mostQuotedLineBytes);
    logger.error(fmt::format("[ModelWebService] Failed to parse SSE event: {}, line: {}", error.description(),
                             platform::repairedUTF8(quoted)));
    throw;
  }
}

void checkErrorEvent(const StreamingEvent& event, const platform::URLRequest& request,
                     const platform::HTTPURLResponse& response) {
  if (const auto* error = event.as<StreamingEvent::Response::Error>())
    throw WebServiceError(WebServiceError::ErrorType::streamError,
                          {.message = "Stream returned an Error object",
                           .urlRequest = request,
                           .urlResponse = response,
                           .underlyingErrors = {*error}});
}

Task<> readEvents(ByteStream source, Events::Producer events,
                  std::shared_ptr<QuorvoAILoggerProtocol> logger) {
  // The events of a chunk are handed over together: waking the consumer costs more than decoding one.
  std::vector<StreamingEvent> decoded;
  std::size_t decodedWeight = 0;
  try {
    const std::stop_token& cancellation = co_await platform::cancellationToken();
    EventStreamParser parser(mostEventStreamLineBytes);
    auto handOver = [&] {
      events.yieldAll(decoded, std::exchange(decodedWeight, 0));
      // A consumer that falls behind holds the reader here, and so the transfer.
      return events.room(mostPendingEventStreamBytes);
    };
    // A chunk may hold a hundred thousand small events, so a batch goes before it weighs much of the bound.
    constexpr std::size_t mostBatchWeight = mostPendingEventStreamBytes / 4;
    std::size_t bytesPerEvent = 0;
    while (auto chunk = co_await source.bytes.next()) {
      // Room for as many events as chunks of this size have held, so that none is moved to make room.
      constexpr std::size_t mostReserved = 1024;
      const std::size_t size = chunk->size();
      if (bytesPerEvent > 0) decoded.reserve(std::min(size / bytesPerEvent + 1, mostReserved));
      std::size_t eventsOfChunk = 0;
      while (auto payload = parser.nextPayload(*chunk)) {
        if (cancellation.stop_requested()) throw platform::CancellationError();
        ++eventsOfChunk;
        if (auto weight = appendOrdinaryEvent(*payload, decoded)) {
          decodedWeight += *weight;
        } else {
          StreamingEvent event = decodeRedacted(*payload, source.request, *logger);
          checkErrorEvent(event, source.request, source.response);
          decoded.push_back(std::move(event));
          decodedWeight += weightOf(*payload);
        }
        if (decodedWeight >= mostBatchWeight) co_await handOver();
      }
      if (eventsOfChunk > 0) bytesPerEvent = std::max<std::size_t>(size / eventsOfChunk, 1);
      co_await handOver();
    }
    events.finish();
  } catch (...) {
    events.yieldAll(decoded, decodedWeight);
    // Only the end of the stream cancels this job, so the error of a cancellation reaches no one.
    events.finish(AnyError::current());
  }
}

EventStream startReading(ByteStream source, std::shared_ptr<QuorvoAILoggerProtocol> logger,
                         std::function<void()> afterCancelling) {
  auto [events, producer] = Events::make();
  platform::Job reader = platform::spawn(readEvents(std::move(source), producer, std::move(logger)));
  producer.onTermination([reader, afterCancelling = std::move(afterCancelling)](platform::StreamTermination) {
    reader.cancel();
    if (afterCancelling) afterCancelling();
  });
  return std::make_shared<EventStream::element_type>(std::move(events), [producer] { producer.finish(); });
}

}  // namespace

EventStream makeEventStream(ByteStream source, std::shared_ptr<QuorvoAILoggerProtocol> logger) {
  return startReading(std::move(source), std::move(logger), nullptr);
}

EventStream makeLegacyEventStream(ByteStream source, std::function<void()> cancel,
                                  std::shared_ptr<QuorvoAILoggerProtocol> logger) {
  return startReading(std::move(source), std::move(logger), std::move(cancel));
}

}  // namespace quorvo
