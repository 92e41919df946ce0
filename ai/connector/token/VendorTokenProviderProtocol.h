#pragma once

#include <string>

#include "ai/model/AIConfiguration.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

class VendorTokenFetcherProtocol {
 public:
  virtual ~VendorTokenFetcherProtocol() = default;

  /// An access token that is still good for a while, obtained anew if need be.
  virtual Task<std::string> getValidAccessToken() = 0;
};

class VendorTokenRefresherProtocol {
 public:
  virtual ~VendorTokenRefresherProtocol() = default;

  /// Replaces the token, however good it looks.
  virtual Task<> forceRefresh() = 0;

  /// The same for a token that a server has refused, except that it need do nothing if that one has been
  /// replaced since: the refusals of one burst of requests arrive both before and after the refresh.
  virtual Task<> replaceRefusedToken(std::string /*accessToken*/) { return forceRefresh(); }
};

/// The source of the bearer token of every AI request. Callable from any thread.
class VendorTokenProviderProtocol : public VendorTokenFetcherProtocol, public VendorTokenRefresherProtocol {
 public:
  /// Forgets the token, in memory and in the store, and abandons the request for a new one.
  /// Throws if the store could not be cleared; this provider does not hand that token out even so.
  virtual Task<> invalidateToken() = 0;

  /// Holds for every call made after it returns.
  virtual void set(const AuthConfiguration& configuration) = 0;
};

}  // namespace quorvo
