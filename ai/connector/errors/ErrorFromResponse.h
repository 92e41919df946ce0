#pragma once

#include "platform/base/Error.h"
#include "platform/http/URLRequest.h"
#include "platform/http/URLResponse.h"

namespace quorvo {

/// The error that the body of a failed answer describes: the backend's body, the Responses API's error object
/// or the proxy's envelope, whichever fits first. If none does, a `WebServiceError` of type `parsingError`.
/// Where the body quotes the request's token, the error does not.
AnyError errorFromResponse(const Data& data, const platform::URLRequest& request,
                           const std::optional<platform::URLResponse>& response);

}  // namespace quorvo
