/*
 * Turns the body of a failed answer into a typed error. The token is taken out of the text first,
 * the text is then parsed once, and the known shapes are tried on that one document in a fixed
 * order. A decoding error that is left at the end becomes a `parsingError` that names it as its
 * cause.
 */
#include "ai/connector/errors/ErrorFromResponse.h"

#include "ai/connector/errors/BFFErrorResponse.h"
#include "ai/connector/errors/LiteLLMErrorResponse.h"
#include "ai/connector/errors/Redaction.h"
#include "ai/connector/errors/WebServiceError.h"
#include "ai/model/core/AICoding.h"
#include "ai/model/responses/events/StreamingEvent.h"

namespace quorvo {
namespace {

/// Throws the last shape's decoding error. No one member tells the shapes apart, so each is tried whole.
template <class Shape, class... Others>
AnyError firstThatFits(const json::Decoder& body) {
  // Ends the recursion: the last shape is read outside any `try`, so its error reaches the caller.
  if constexpr (sizeof...(Others) == 0) {
    return body.as<Shape>();
  } else {
    try {
      return body.as<Shape>();
    } catch (const json::DecodingError& error) {
      // A refusal for size ends the search at once; the other shapes are tried only after other
      // decoding errors.
      if (error.isRefusedForSize()) throw;
      return firstThatFits<Others...>(body);
    }
  }
}

}  // namespace

AnyError errorFromResponse(const Data& data, const platform::URLRequest& request,
                           const std::optional<platform::URLResponse>& response) {
  const std::string body = redacted(data.view(), credentialOf(request));
  try {
    // The order decides for a body that fits more than one shape.
    return firstThatFits<BFFErrorResponse, QuorvoAIAPI::StreamingEvent::Response::Error,
                         LiteLLMErrorResponse>(json::Document(body, aiCoding).root());
  } catch (const json::DecodingError& error) {
    return WebServiceError(WebServiceError::ErrorType::parsingError,
                           {.message = "Can't parse error from the data stream returned from the server.",
                            .urlRequest = request,
                            .data = data,
                            .urlResponse = response,
                            .underlyingErrors = {error}});
  }
}

}  // namespace quorvo
