/*
 * Answers a refused token by having it replaced, and agrees to a resend once that has succeeded.
 */
#include "ai/connector/frame/URLRequestRetriers.h"

#include "ai/connector/errors/Redaction.h"
#include "ai/connector/errors/WebServiceError.h"
#include "platform/dispatch/Outcome.h"

namespace quorvo {

Task<bool> VendorAuthTokenURLRequestRetrier::shouldRetry(platform::URLRequest request,
                                                         platform::HTTPURLResponse response,
                                                         AnyError error) const {
  const auto* failure = error.as<WebServiceError>();
  const bool isUnauthenticated = failure && failure->type() == WebServiceError::ErrorType::unauthenticated;
  if (!isUnauthenticated && response.statusCode != 401) co_return false;
  // The credential comes from the request as it was sent, which tells the refresher which token
  // was refused. A failed replacement becomes a no, not an exception.
  co_return (co_await platform::outcomeOf(tokenRefresher_->replaceRefusedToken(credentialOf(request))))
      .has_value();
}

}  // namespace quorvo
