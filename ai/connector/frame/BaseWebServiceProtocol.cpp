/*
 * Sends a request and returns the body with its HTTP head, in two attempts at most. An attempt
 * runs the adapters, the exchange, the HTTP check and the status check in that order, and the
 * first failure ends it. A second attempt needs an error that carries both the sent request and an
 * HTTP response, as the status check's does, and a retrier that agrees to it.
 */
#include "ai/connector/frame/BaseWebServiceProtocol.h"

#include "ai/connector/Limits.h"
#include "ai/connector/errors/ErrorFromResponse.h"
#include "ai/connector/errors/WebServiceError.h"

namespace quorvo {

using platform::HTTPURLResponse;
using platform::URLRequest;
using enum WebServiceError::ErrorType;

Task<BaseWebServiceProtocol::Answer> BaseWebServiceProtocol::performRequest(URLRequest request,
                                                                            std::size_t mostBytes) const {
  // The callable is passed by value, so it lives in the coroutine's frame after this plain
  // function has returned.
  return withOneResend(std::move(request),
                       std::bind_front(&BaseWebServiceProtocol::sendRequest, this, mostBytes));
}

Task<URLRequest> BaseWebServiceProtocol::applyAdapters(URLRequest request) const {
  for (const auto& adapter : requestAdapters()) {
    co_await platform::checkCancellation();
    co_await adapter->adapt(request);
  }
  // Catches a cancellation during the last adapter, or with no adapters at all, before the request
  // reaches the session.
  co_await platform::checkCancellation();
  co_return request;
}

void BaseWebServiceProtocol::validate(const HTTPURLResponse& response, const URLRequest& request,
                                      const Data& data) {
  if (response.isSuccess()) return;
  throw WebServiceError(response.statusCode == 401 ? unauthenticated : httpError,
                        {.urlRequest = request,
                         .urlResponse = response,
                         .underlyingErrors = {errorFromResponse(data, request, response)}});
}

HTTPURLResponse BaseWebServiceProtocol::httpResponse(const platform::URLResponse& response,
                                                     const URLRequest& request) {
  if (const HTTPURLResponse* head = response.asHTTP()) return *head;
  throw WebServiceError(notHTTPURLResponse, {.urlRequest = request, .urlResponse = response});
}

Task<BaseWebServiceProtocol::Answer> BaseWebServiceProtocol::sendRequest(std::size_t mostBytes,
                                                                         URLRequest request) const {
  const URLRequest adapted = co_await applyAdapters(std::move(request));
  auto received =
      co_await session()->data(adapted, {.mostBytes = mostBytes, .mostBytesOfFailure = mostErrorBodyBytes});
  Answer answer = {std::move(received.data), httpResponse(received.response, adapted)};
  validate(answer.response, adapted, answer.data);
  co_return answer;
}

Task<URLRequest> BaseWebServiceProtocol::requestToResend(AnyError failure) const {
  const auto* refusal = failure.as<WebServiceError>();
  if (refusal && refusal->urlRequest() && refusal->httpResponse()) {
    const URLRequest& sent = *refusal->urlRequest();
    for (const auto& retrier : requestRetriers()) {
      // A retrier that throws becomes a failed outcome, which counts as a no, and the next one is
      // asked.
      auto agrees =
          co_await platform::outcomeOf(retrier->shouldRetry(sent, *refusal->httpResponse(), failure));
      // This request is already adapted and will be adapted again, which is how a replaced token
      // gets into its header.
      if (agrees.value_or(false)) co_return sent;
    }
  }
  failure.raise();
}

}  // namespace quorvo
