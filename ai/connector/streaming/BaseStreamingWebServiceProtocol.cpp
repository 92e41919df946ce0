/*
 * Opens event streams, over the session's streamed bytes where it offers them and over the legacy
 * transport otherwise. Both ways run the adapters first and end in a reader that turns the bytes
 * into events. The streamed way checks the status itself, wraps a failure in a typed error and can
 * resend once. The legacy way leaves the exchange to its actor, giving it the functions that check
 * the response and build the error.
 */
#include "ai/connector/streaming/BaseStreamingWebServiceProtocol.h"

#include <fmt/core.h>

#include "ai/connector/Limits.h"
#include "ai/connector/errors/ErrorFromResponse.h"
#include "ai/connector/errors/WebServiceError.h"
#include "platform/http/FailureBody.h"

namespace quorvo {

using platform::checkCancellation;
using platform::HTTPURLResponse;
using platform::URLRequest;

namespace {

using ErrorType = WebServiceError::ErrorType;

ErrorType errorTypeOf(std::int64_t statusCode) {
  switch (statusCode) {
    case 401: return ErrorType::unauthenticated;
    case 402: return ErrorType::insufficientCredits;
    case 403:
    case 404: return ErrorType::modelNotAllowed;
    case 429: return ErrorType::rateLimit;
    default: return ErrorType::httpError;
  }
}

/// The start of a failing answer's body; the transfer stops there with the last copy of the bytes.
Task<Data> errorBody(platform::AsyncBytes bytes) {
  platform::FailureBody body(mostErrorBodyBytes);
  while (true) {
    // The outcome is held until cancellation has been checked, so a cancelled task reports that
    // and not a transfer error that came with it.
    auto chunk = co_await platform::outcomeOf(bytes.next());
    co_await checkCancellation();
    // The first test rethrows a failed transfer and stops at the end of the bytes; only then can
    // the chunk be unwrapped for the second, which stops once the body takes no more.
    if (!platform::valueOrThrow(chunk) || !body.add(**chunk)) break;
  }
  co_return Data(body.take());
}

Task<> validateStreamResponse(HTTPURLResponse response, URLRequest request, platform::AsyncBytes bytes) {
  if (response.isSuccess()) co_return;
  const Data body = co_await errorBody(std::move(bytes));

  const ErrorType type = errorTypeOf(response.statusCode);
  WebServiceError::Details details = {.urlRequest = request,
                                      .urlResponse = response,
                                      .underlyingErrors = {errorFromResponse(body, request, response)}};
  // Just the general type gets a message with the status; a 500 does, while a 429 is told by its
  // type.
  if (type == ErrorType::httpError)
    details.message = fmt::format("Unexpected status code {}: {}", response.statusCode,
                                  HTTPURLResponse::localizedString(response.statusCode));
  throw WebServiceError(type, std::move(details));
}

}  // namespace

Task<LegacyStreamingActor::Stream> BaseLegacyStreamingWebServiceProtocol::openLegacyByteStream(
    URLRequest request) const {
  // The lambda exists to swap the last two arguments, which the actor gives in the other order.
  auto stream = co_await legacyStreamingActor_->startStream(
      co_await applyAdapters(std::move(request)), httpResponse,
      [](const Data& body, const HTTPURLResponse& response, const URLRequest& sent) {
        return errorFromResponse(body, sent, response);
      });
  co_await checkCancellation();
  co_return stream;
}

Task<EventStream> BaseStreamingWebServiceProtocol::streamEvents(URLRequest request) const {
  if (session()->offersStreamedBytes())
    co_return makeEventStream(co_await openByteStream(std::move(request)), logger());
  auto [bytes, response, sent, cancel] = co_await openLegacyByteStream(std::move(request));
  co_return makeLegacyEventStream({std::move(bytes), std::move(response), std::move(sent)}, std::move(cancel),
                                  logger());
}

Task<ByteStream> BaseStreamingWebServiceProtocol::openByteStream(URLRequest request) const {
  return withOneResend(std::move(request),
                       std::bind_front(&BaseStreamingWebServiceProtocol::sendStreamRequest, this));
}

Task<ByteStream> BaseStreamingWebServiceProtocol::sendStreamRequest(URLRequest request) const {
  const URLRequest adapted = co_await applyAdapters(std::move(request));
  auto answer = co_await session()->bytes(adapted);
  co_await checkCancellation();
  ByteStream stream = {std::move(answer.bytes), httpResponse(answer.response, adapted), adapted};
  // This passes a copy of the handle, since the stream keeps its own for the caller. On success it
  // returns without reading a chunk, so the body is still whole.
  co_await validateStreamResponse(stream.response, adapted, stream.bytes);
  co_return stream;
}

}  // namespace quorvo
