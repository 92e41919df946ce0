// An input is the body of a failed answer. Whatever it holds, it gives an error that converts to the AI
// error, keeps its payment link and does not show the request's token.

#include "ai/connector/errors/ErrorFromResponse.h"
#include "ai/connector/errors/WebServiceError.h"
#include "tests/fuzz/Fuzz.h"

namespace quorvo::test {

bool fuzz(std::string_view input) {
  const std::string token = "Tok3n/AbCd=";
  const platform::URLRequest request = {.headers = {{"Authorization", "Bearer " + token}}};
  const AnyError body = errorFromResponse(Data(std::string(input)), request, std::nullopt);
  const WebServiceError error(WebServiceError::ErrorType::httpError,
                              {.urlRequest = request, .underlyingErrors = {body}});

  const QuorvoAIError converted = error.asQuorvoAIError();
  require(converted.recoveryURL() == error.recoveryURL(), "the payment link is kept");
  require(!body->description().contains(token) && !converted.description().contains(token),
          "no token in the error");
  return !body.as<WebServiceError>();
}

}  // namespace quorvo::test
