/*
 * Turns the helper's callback into something a coroutine can await. The task stays suspended until
 * the completion resumes it with the code or fails it with the helper's error.
 */
#include "sdk/agent/VendorAuthCodeProviderAdapter.h"

#include "platform/dispatch/Continuation.h"

namespace quorvo {

Task<std::string> VendorAuthCodeProviderAdapter::fetchAuthorizationCode(std::string clientID) {
  logger_->debug("[VendorAuthCodeProvider] Requesting authorization code via XPC, clientID=" + clientID);
  co_return co_await platform::withContinuation<std::string>([&](platform::Continuation<std::string> caller) {
    // Captures the logger by value, since the completion runs later on the helper's queue and must
    // not rely on the adapter still existing.
    auto resume = [logger = logger_, caller](const XPCResult<std::string>& code) {
      if (!code) {
        logger->warning("[VendorAuthCodeProvider] XPC authorization code request failed: " +
                        code.error().localizedDescription());
        return caller.fail(code.error());
      }
      logger->debug("[VendorAuthCodeProvider] Received authorization code via XPC");
      caller.resume(*code);
    };
    vendorAuthenticationHelper_->requestAuthorizationCode(clientID, resume);
  });
}

}  // namespace quorvo
