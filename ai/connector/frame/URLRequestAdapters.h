#pragma once

#include <memory>

#include "ai/connector/token/VendorTokenProviderProtocol.h"
#include "platform/http/URLRequest.h"

namespace quorvo {

inline constexpr char eventStreamMediaType[] = "text/event-stream";

/// Changes every outgoing request. One that is resent is adapted twice, so this must bear repeating.
class URLRequestAdapterProtocol {
 public:
  virtual ~URLRequestAdapterProtocol() = default;

  /// A failure ends the send.
  virtual Task<> adapt(platform::URLRequest& request) const = 0;
};

/// Sets the bearer token, in place of any that the request had.
class VendorAuthTokenURLRequestAdapter final : public URLRequestAdapterProtocol {
 public:
  explicit VendorAuthTokenURLRequestAdapter(std::shared_ptr<VendorTokenFetcherProtocol> tokenFetcher)
      : tokenFetcher_(std::move(tokenFetcher)) {}

  Task<> adapt(platform::URLRequest& request) const override;

 private:
  std::shared_ptr<VendorTokenFetcherProtocol> tokenFetcher_;
};

/// Names JSON as the type of the body and of the answer, where the request names none.
class ContentTypeAcceptURLRequestAdapter final : public URLRequestAdapterProtocol {
 public:
  Task<> adapt(platform::URLRequest& request) const override;
};

/// Lifts the time-out of an event stream, which may stay quiet for any time.
class StreamingURLRequestAdapter final : public URLRequestAdapterProtocol {
 public:
  Task<> adapt(platform::URLRequest& request) const override;
};

}  // namespace quorvo
