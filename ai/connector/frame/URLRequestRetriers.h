#pragma once

#include <memory>

#include "ai/connector/token/VendorTokenProviderProtocol.h"
#include "platform/http/URLRequest.h"
#include "platform/http/URLResponse.h"

namespace quorvo {

class URLRequestRetrierProtocol {
 public:
  virtual ~URLRequestRetrierProtocol() = default;

  /// Whether a request that failed its status check is to be sent once more. What must be done before that
  /// is done before answering; a failure counts as no.
  virtual Task<bool> shouldRetry(platform::URLRequest request, platform::HTTPURLResponse response,
                                 AnyError error) const = 0;
};

/// Has a refused token replaced, and says yes if that succeeds.
class VendorAuthTokenURLRequestRetrier final : public URLRequestRetrierProtocol {
 public:
  explicit VendorAuthTokenURLRequestRetrier(std::shared_ptr<VendorTokenRefresherProtocol> tokenRefresher)
      : tokenRefresher_(std::move(tokenRefresher)) {}

  Task<bool> shouldRetry(platform::URLRequest request, platform::HTTPURLResponse response,
                         AnyError error) const override;

 private:
  std::shared_ptr<VendorTokenRefresherProtocol> tokenRefresher_;
};

}  // namespace quorvo
