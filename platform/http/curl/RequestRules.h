#pragma once

#include "platform/http/URLRequest.h"
#include "platform/http/URLResponse.h"

// What may be sent, and where to. Each refusal is thrown as a `URLError`.
namespace quorvo::platform {

/// Refuses a URL that is not HTTPS, a time-out that is not positive, and a method or header field that would
/// break out of its line.
void checkSendable(const URLRequest& request);

bool isRedirect(const HTTPURLResponse& response);

/// The request that follows a redirect to `target`. Another origin gets no credentials and no body.
URLRequest redirected(URLRequest request, std::int64_t statusCode, URL target);

}  // namespace quorvo::platform
