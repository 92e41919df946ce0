/*
 * Fills in headers and the time-out on the outgoing request itself; values are set, not added, so
 * a resent request can pass through again.
 */
#include "ai/connector/frame/URLRequestAdapters.h"

#include <limits>

namespace quorvo {

Task<> VendorAuthTokenURLRequestAdapter::adapt(platform::URLRequest& request) const {
  request.headers.set("Authorization", "Bearer " + co_await tokenFetcher_->getValidAccessToken());
}

Task<> ContentTypeAcceptURLRequestAdapter::adapt(platform::URLRequest& request) const {
  auto defaultToJSON = [&request](std::string_view name) {
    if (!request.headers.contains(name)) request.headers.set(name, "application/json");
  };
  if (request.httpBody && !request.httpBody->empty()) defaultToJSON("Content-Type");
  defaultToJSON("Accept");
  co_return;
}

Task<> StreamingURLRequestAdapter::adapt(platform::URLRequest& request) const {
  // The whole value has to match: "text/event-stream, application/json" would keep its time-out.
  if (request.headers.value("Accept") == eventStreamMediaType)
    request.timeoutInterval = Seconds(std::numeric_limits<double>::infinity());
  co_return;
}

}  // namespace quorvo
