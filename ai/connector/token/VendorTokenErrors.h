#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/base/Error.h"

namespace quorvo {

/// The token endpoint's refusal, in its own words.
class TokenAPIError : public platform::TypedError<TokenAPIError> {
 public:
  TokenAPIError(std::string error, const std::optional<std::string>& errorDescription)
      : TypedError("TokenAPIError", 1), error_(std::move(error)) {
    if (errorDescription) setUserInfo({{platform::NSLocalizedDescriptionKey, *errorDescription}});
  }

  const std::string& error() const { return error_; }
  std::optional<std::string> errorDescription() const {
    return userInfoValue<std::string>(platform::NSLocalizedDescriptionKey);
  }

 private:
  std::string error_;
};

/// An error that is one of several cases, some of which carry another error. That one stays out of the
/// description and the user info, since a server may quote the credential that it refuses.
template <class Self, class Cases>
class TokenFailure : public platform::TypedError<Self>, public Cases {
 public:
  explicit TokenFailure(Cases::Case kind, std::optional<AnyError> underlyingError = std::nullopt)
      : platform::TypedError<Self>(Cases::domain, kind), underlyingError_(std::move(underlyingError)) {}

  Cases::Case kind() const { return static_cast<Cases::Case>(this->errorCode()); }
  const std::optional<AnyError>& underlyingError() const { return underlyingError_; }

 private:
  std::optional<AnyError> underlyingError_;
};

struct VendorAPIErrorCases {
  static constexpr char domain[] = "VendorAPIError";
  enum Case {
    apiError,      ///< Carries a `TokenAPIError`.
    parsingError,  ///< Carries the decoder's error.
    invalidRequest,
    missingConfiguration,
    invalidTokenResponse,
    badServerResponse,
  };
};

/// Why the token endpoint gave no token.
struct VendorAPIError : TokenFailure<VendorAPIError, VendorAPIErrorCases> {
  using TokenFailure::TokenFailure;
};

struct VendorTokenErrorCases {
  static constexpr char domain[] = "VendorTokenError";
  enum Case {
    authorizationCodeFetchFailed,  ///< Carries the agent's error.
    tokenExchangeFailed,           ///< Carries a `VendorAPIError` or the session's error.
    noValidToken,
  };
};

/// Why the provider has no token to give.
struct VendorTokenError : TokenFailure<VendorTokenError, VendorTokenErrorCases> {
  using TokenFailure::TokenFailure;
};

}  // namespace quorvo
