#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ai/model/QuorvoAIError.h"
#include "platform/http/URLRequest.h"
#include "platform/http/URLResponse.h"

namespace quorvo {

/// An exchange with the AI service that failed at the HTTP level. It keeps the request, bearer token and all;
/// its description and user info show only the method and the URL.
class WebServiceError : public platform::TypedError<WebServiceError>, public QuorvoAIErrorConvertible {
 public:
  enum class ErrorType {
    notHTTPURLResponse,
    httpError,
    parsingError,
    streamError,
    unauthenticated,
    insufficientCredits,
    modelNotAllowed,
    rateLimit,
  };

  struct Details {
    std::optional<std::string> message;
    /// As it was sent.
    std::optional<platform::URLRequest> urlRequest;
    /// The body, if it could not be read as any known error.
    std::optional<Data> data;
    std::optional<platform::URLResponse> urlResponse;
    std::vector<AnyError> underlyingErrors;
  };

  WebServiceError(ErrorType type, Details details);

  ErrorType type() const { return static_cast<ErrorType>(errorCode()); }
  const std::optional<std::string>& message() const { return details_.message; }
  const std::optional<platform::URLRequest>& urlRequest() const { return details_.urlRequest; }
  const std::optional<Data>& data() const { return details_.data; }
  const std::optional<platform::URLResponse>& urlResponse() const { return details_.urlResponse; }
  const std::vector<AnyError>& underlyingErrors() const { return details_.underlyingErrors; }

  /// Null unless the response is there and is HTTP.
  const platform::HTTPURLResponse* httpResponse() const;

  std::string errorDescription() const;
  /// The payment link of the platform backend's error body.
  std::optional<URL> recoveryURL() const;

  /// A stream error does not convert: this throws the server's error object, or else this error.
  QuorvoAIError asQuorvoAIError() const override;

 private:
  Details details_;
};

}  // namespace quorvo
