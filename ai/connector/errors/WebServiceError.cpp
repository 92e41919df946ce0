/*
 * Describes a failed exchange and converts it to the error that the rest of the program handles.
 * The description is composed once, in the constructor, from the type and the details, and stored
 * as user info. Conversion maps the type to a code and adds the payment link found among the
 * underlying errors, except for stream errors, which are thrown instead.
 */
#include "ai/connector/errors/WebServiceError.h"

#include <fmt/core.h>

#include <utility>

#include "ai/connector/TextList.h"
#include "ai/connector/errors/BFFErrorResponse.h"
#include "ai/model/responses/events/StreamingEvent.h"

namespace quorvo {
namespace {

using ErrorType = WebServiceError::ErrorType;

// There is no `default`, so a compiler can warn of an enumerator without a text. Reaching the end
// is undefined behaviour, so a new type needs its case here.
std::string_view textOf(ErrorType type) {
  switch (type) {
    case ErrorType::notHTTPURLResponse: return "Invalid response from server";
    case ErrorType::httpError: return "HTTP error";
    case ErrorType::parsingError: return "Failed to parse response";
    case ErrorType::streamError: return "Stream error";
    case ErrorType::unauthenticated: return "nil";
    case ErrorType::insufficientCredits: return "insufficient credits";
    case ErrorType::modelNotAllowed: return "model not allowed or unavailable";
    case ErrorType::rateLimit: return "limit exceeded";
  }
  std::unreachable();
}

// Types without a code of their own, such as `httpError`, become `general`; a new type does so too
// until it gets a case.
QuorvoAIError::ErrorCode codeOf(ErrorType type) {
  switch (type) {
    case ErrorType::insufficientCredits: return QuorvoAIError::ErrorCode::insufficientCredits;
    case ErrorType::modelNotAllowed: return QuorvoAIError::ErrorCode::modelNotAllowed;
    case ErrorType::rateLimit: return QuorvoAIError::ErrorCode::rateLimit;
    default: return QuorvoAIError::ErrorCode::general;
  }
}

// Takes nothing from the headers, which carry the token. An empty method reads as GET.
std::string requestDescription(const platform::URLRequest& request) {
  const std::string& url = request.url.absoluteString();
  return fmt::format("{} {}", request.httpMethod.empty() ? "GET" : request.httpMethod,
                     url.empty() ? "<unknown>" : url);
}

}  // namespace

WebServiceError::WebServiceError(ErrorType type, Details details)
    : TypedError("WebServiceError", std::to_underlying(type)), details_(std::move(details)) {
  // `errorDescription()` reads the type from the base and the rest from `details_`, so it can run
  // only after both are initialised.
  setUserInfo(platform::describedAs(errorDescription()));
}

const platform::HTTPURLResponse* WebServiceError::httpResponse() const {
  return urlResponse() ? urlResponse()->asHTTP() : nullptr;
}

// Each part appears only if it is there. A rate limit on a POST with an empty URL, no response and
// the message "Slow down" gives "POST <unknown> (limit exceeded). Message: Slow down."
std::string WebServiceError::errorDescription() const {
  TextList exchange(". Got ");
  if (urlRequest()) exchange.add(requestDescription(*urlRequest()));
  if (const auto* head = httpResponse())
    exchange.add(fmt::format("{} {}", head->statusCode, head->localizedString(head->statusCode)));

  TextList answers("; ");
  for (const AnyError& error : underlyingErrors()) answers.add(error->localizedDescription());

  TextList parts(" ");
  if (!exchange.text().empty()) parts.add(exchange.text());
  parts.add(textOf(type()), "(", ").").add(message(), "Message: ", ".");
  if (!underlyingErrors().empty()) parts.add("Server response: ");
  if (!answers.text().empty()) parts.add(answers.text());
  return std::move(parts).text();
}

std::optional<URL> WebServiceError::recoveryURL() const {
  for (const AnyError& error : underlyingErrors()) {
    const auto* body = error.as<BFFErrorResponse>();
    // Passes over errors of other kinds, and keeps `front()` below from being called on an empty
    // list.
    if (!body || !body->errors || body->errors->empty()) continue;
    // Only a body's first entry is asked for a link; if it has none, the search goes on with the
    // next underlying error.
    const auto& metadata = body->errors->front().metadata;
    if (metadata && metadata->paymentUrl) return metadata->paymentUrl;
  }
  return std::nullopt;
}

// Callers must be ready for an exception as well as a value. For a stream error the first
// underlying error that is the service's own error object is raised; only if there is none is a
// copy of this error thrown.
QuorvoAIError WebServiceError::asQuorvoAIError() const {
  if (type() != ErrorType::streamError) return {codeOf(type()), *this, recoveryURL()};
  for (const AnyError& error : underlyingErrors())
    if (error.as<QuorvoAIAPI::StreamingEvent::Response::Error>()) error.raise();
  throw *this;
}

}  // namespace quorvo
