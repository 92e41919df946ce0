#pragma once

#include <string>

#include "platform/dispatch/Task.h"

namespace quorvo {

/// The calling application's OAuth client.
struct AuthConfiguration {
  std::string oauthClientId;
  std::string oauthSecret;
};

enum class ErrorHandlingMode {
  autoPresent,  ///< An AI error is shown to the user before it reaches the caller.
  propagate,    ///< It only reaches the caller.
};

struct AIConfiguration {
  AuthConfiguration authConfiguration;
  ErrorHandlingMode mode{};
};

/// Where the AI layer gets the authorization codes that it exchanges for tokens.
class AuthorizationCodeProviderProtocol {
 public:
  virtual ~AuthorizationCodeProviderProtocol() = default;

  virtual Task<std::string> fetchAuthorizationCode(std::string clientID) = 0;
};

}  // namespace quorvo
